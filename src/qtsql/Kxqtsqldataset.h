#pragma once
// A data set over a query to a database: SQLite, embedded, or a PostgreSQL server. No Qt types here; the
// program has a QCoreApplication (a QGuiApplication, kx::qt::Install) and Qt's driver of the database.

#include <kxgraph/platform/data/memorydataset.h>

#include <memory>
#include <string>

namespace kx::qt {

class TQuerySource;

/// The records that a query gives, read when the data set is opened and by Refresh, and edited there.
///
/// Database is "sqlite:FILE", of a file that there is, or "postgresql://user:password@host:port/db", the
/// password, the port and more (?sslmode=require) as needed. Query is one statement that gives records.
///
/// The fields are those of the query. Numbers, booleans as 0 and 1, dates and times keep their types; a time
/// of a day is one of 1970-01-01, fractions of seconds have three digits, a moment with a zone is UTC. SQLite
/// has no dates: there a column of texts is one of dates when each of them is (MomentOfText).
///
/// Records can be edited, inserted and deleted where the query is on one table and gives its primary key, in
/// all fields that are columns of the table; defaults and what triggers do is read back. Otherwise Edit,
/// Insert and Delete raise EDataSetError that says why not.
///
/// What fails raises EDataSetError: one line that begins with the database (without the password) and ends
/// with what the driver says, and where in the query, if it does. What was loaded stays; after the loss of a
/// connection the next Refresh makes a new one.
class TQtSqlDataSet : public TCustomMemoryDataSet {
public:
    explicit TQtSqlDataSet(TComponent* Owner);
    ~TQtSqlDataSet() override;

    const std::string& GetDatabase() const { return FDatabase; }
    /// Closes the data set, as SetQuery does.
    void SetDatabase(const std::string& Url);
    const std::string& GetQuery() const { return FQuery; }
    void SetQuery(const std::string& Query);

    const TPropertyTable& PublishedProperties() const override { return Properties(); }
    static const TPropertyTable& Properties();

protected:
    bool HearsOfAll() const override { return IsBeyond<TQtSqlDataSet>(); }
    void OpenRecords() override;
    void CloseRecords() override;
    void RefreshRecords() override;
    void CheckCanModify() const override;
    void UpdateRecord(int Position, const TChangedValues& Values) override;
    int InsertRecord(int Position, const TChangedValues& Values) override;
    void DeleteRecord(int Position) override;

private:
    void Take(std::unique_ptr<TQuerySource> Source);
    void TakeStored(int Position, const std::vector<TFieldValue>& Stored);
    std::vector<TFieldValue> KeyAt(int Position) const;

    std::string FDatabase, FQuery;
    std::unique_ptr<TQuerySource> FSource;
};

/// Enters TQtSqlDataSet in the list of classes.
void RegisterSqlClasses();

} // namespace kx::qt
