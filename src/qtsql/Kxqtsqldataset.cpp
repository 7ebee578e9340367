#include <kxgraph/qtsql/Kxqtsqldataset.h>

#include <kxgraph/platform/objects/classes.h>
#include <kxgraph/platform/objects/published.h>
#include <kxgraph/qtsql/Kxqtsqlsource.h>

#include <algorithm>
#include <utility>

namespace kx::qt {

TQtSqlDataSet::TQtSqlDataSet(TComponent* Owner) : TCustomMemoryDataSet(Owner) {}

TQtSqlDataSet::~TQtSqlDataSet() = default;

void TQtSqlDataSet::SetDatabase(const std::string& Url) {
    if (Url == FDatabase) return;
    if (GetActive()) Close();
    FDatabase = Url;
}

void TQtSqlDataSet::SetQuery(const std::string& Query) {
    if (Query == FQuery) return;
    if (GetActive()) Close();
    FQuery = Query;
}

void TQtSqlDataSet::OpenRecords() { Take(std::make_unique<TQuerySource>(FDatabase, FQuery)); }

void TQtSqlDataSet::CloseRecords() {
    FSource.reset();
    FStore.SetColumns(std::vector<TRecordStore::TColumn>());
}

// All of it is read before anything is given up.
void TQtSqlDataSet::RefreshRecords() {
    auto source = std::make_unique<TQuerySource>(FDatabase, FQuery);
    const bool hasSameFields = std::ranges::equal(
        source->Fields(), FSource->Fields(), [](const TQueryField& A, const TQueryField& B) {
            return A.Name == B.Name && A.Type == B.Type && A.IsColumn == B.IsColumn;
        });
    if (hasSameFields) {
        FStore.SetColumns(source->TakeColumns());
        FSource = std::move(source);
    } else {
        ClearFields();
        Take(std::move(source));
    }
}

void TQtSqlDataSet::Take(std::unique_ptr<TQuerySource> Source) {
    for (const TQueryField& field : Source->Fields())
        AddField(field.Name.toStdString(), field.Type).SetReadOnly(!field.IsColumn);
    FStore.SetColumns(Source->TakeColumns());
    FSource = std::move(Source);
}

void TQtSqlDataSet::CheckCanModify() const { FSource->CheckCanModify(); }

std::vector<TFieldValue> TQtSqlDataSet::KeyAt(int Position) const {
    std::vector<TFieldValue> key;
    for (const int field : FSource->Key()) key.push_back(FStore.GetValue(Position, field));
    return key;
}

/// What the record holds in the database, which may be other than what it was given.
void TQtSqlDataSet::TakeStored(int Position, const std::vector<TFieldValue>& Stored) {
    for (int i = 0; i < GetFieldCount(); ++i) {
        const TFieldValue& stored = Stored[std::size_t(i)];
        if (GetField(i).GetReadOnly() || stored == FStore.GetValue(Position, i)) continue;
        FStore.SetValue(Position, i, stored);
        ValuesHaveChanged();
    }
}

void TQtSqlDataSet::UpdateRecord(int Position, const TChangedValues& Values) {
    const auto stored = FSource->Update(KeyAt(Position), Values);
    TCustomMemoryDataSet::UpdateRecord(Position, Values);
    TakeStored(Position, stored);
}

int TQtSqlDataSet::InsertRecord(int Position, const TChangedValues& Values) {
    const auto stored = FSource->Insert(Values);
    TCustomMemoryDataSet::InsertRecord(Position, Values);
    TakeStored(Position, stored);
    return Position;
}

void TQtSqlDataSet::DeleteRecord(int Position) {
    FSource->Delete(KeyAt(Position));
    TCustomMemoryDataSet::DeleteRecord(Position);
}

const TPropertyTable& TQtSqlDataSet::Properties() {
    using C = TQtSqlDataSet;
    static const TPropertyTable table(
        "TQtSqlDataSet", &TDataSet::Properties(),
        {Published<&C::GetDatabase, &C::SetDatabase>(
             "Database", "", "sqlite:FILE or postgresql://user:password@host:port/db"),
         Published<&C::GetQuery, &C::SetQuery>("Query", "", "The SQL statement that gives the records")});
    return table;
}

void RegisterSqlClasses() { RegisterClass<TQtSqlDataSet>("TQtSqlDataSet"); }

} // namespace kx::qt
