#include <kxgraph/qtsql/Kxqtsqldataset.h>

#include "qtsql/peer.h"
#include "qtsql/server.h"

#include <kxgraph/numeric/Kxdbvector.h>
#include <kxgraph/qtsql/Kxqtsqlscan.h>

#include <regex>

namespace kx::qt {
namespace {

using test::Cases, test::MessageOf, test::TReals, test::TText;

struct TQuery : TQtSqlDataSet {
    /// Leaves the record in editing.
    void Put(const char* Field, double Value) {
        if (GetState() == dsBrowse) Edit();
        FieldByName(Field).SetAsFloat(Value);
    }
    explicit TQuery(const std::string& Url, const std::string& Statement = "") : TQtSqlDataSet(nullptr) {
        SetDatabase(Url);
        SetQuery(Statement);
    }
};

/// Runs a test with both kinds of database, or without the server where there is none.
class SqlDataSet : public testing::Test {
protected:
    SqlDataSet() {
        TPeer(Sqlite).Run("");
        std::ofstream(FDirectory / "file.db") << std::string(1000, 'x');
        if (!test::TServer::Programs().empty()) Server.emplace();
    }
    /// Whether a case of "sqlite", "server" or "both" is meant for a database.
    bool IsOf(const std::string& Of, const std::string& Url) const {
        return Of == "both" || (Of == "sqlite") == (Url == Sqlite);
    }
    void WithBoth(const std::function<void(const std::string&)>& Test) {
        for (const auto& url : {Sqlite, Server ? Server->Url() : ""}) {
            SCOPED_TRACE(url.substr(0, 6));
            if (!url.empty()) Test(url);
        }
        if (!Server) GTEST_SKIP() << "there is no PostgreSQL server program";
    }

    test::TTemporaryDirectory FDirectory;
    const std::string Sqlite = "sqlite:" + (FDirectory / "data.db");
    std::optional<test::TServer> Server;
};

/// Follows the field x.
struct TBound {
    explicit TBound(TDataSet& Set) {
        Source.SetDataSet(&Set);
        X.SetDataSource(&Source);
        X.SetDataField("x");
    }
    TDataSource Source{nullptr};
    TKxDBVector X{nullptr};
};

TEST_F(SqlDataSet, KeepsTheTypesOfADatabase) {
    const std::string types[] = {"text", "integer", "number", "date", "moment"};
    WithBoth([&](const std::string& Url) {
        for (const auto& [of, expression, type, text, number] :
             Cases<TText, TText, TText, TText, double>("sql", "types")) {
            if (!IsOf(of, Url)) continue;
            SCOPED_TRACE(expression);
            TQuery set(Url, "select " + expression + " as f");
            set.Open();
            TField& field = set.FieldByName("f");
            EXPECT_EQ(types[field.GetDataType()], type);
            EXPECT_EQ(field.GetAsString(), text);
            if (!std::isnan(number)) {
                EXPECT_EQ(field.GetAsFloat(), number);
            }
        }
    });
    TQuery mixed(Sqlite, "select 1 as n, 2 as m, null as d union all select 2.5, 'x', '2003-09-19' "
                         "union all select null, 3.5, '2003-09-20 01:00'");
    mixed.Open();
    const TFieldType mixedTypes[] = {ftNumber, ftText, ftDateTime};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mixed.GetField(i).GetDataType(), mixedTypes[i]);
    EXPECT_EQ(mixed.GetField(1).GetAsString(), "2");
    EXPECT_TRUE(mixed.GetField(2).GetIsNull());
    mixed.Next();
    EXPECT_EQ(mixed.GetField(0).GetAsFloat(), 2.5);
    EXPECT_EQ(mixed.GetField(2).GetAsFloat(), 1063929600);
}

constexpr const char* CTable =
    "create table r (id bigint primary key, x double precision default 5, day date, note text);"
    "insert into r values (1, 0.1, '2003-09-19', 'a'), (2, 2, null, 'b'), (9007199254740993, 3, "
    "'2004-02-29', null)";

TEST_F(SqlDataSet, ChangesTheTableAndTheGraphsVectors) {
    struct TStep {
        const char *Statement, *Found;
        TReals Vector;
        std::function<void(TQuery&)> Do;
    };
    const TStep steps[] = {
        {"select note from r where id = 1",
         "a ",
         {1 / 3., 2, 3},
         [](auto& s) { s.Put("x", 1 / 3.), s.Post(); }},
        {"select x, day from r where id = 9007199254740993",
         "8 2005-01-01 ",
         {1 / 3., 2, 8},
         [](auto& s) { s.Last(), s.Put("x", 8), s.FieldByName("day").SetAsString("2005-01-01"), s.Post(); }},
        {"select day, note from r where id = 1",
         "- it's ",
         {1 / 3., 2, 8},
         [](auto& s) {
             s.First(), s.Edit(), s.FieldByName("day").Clear(), s.FieldByName("note").SetAsString("it's");
             s.Post();
         }},
        {"select x, note from r where id = 7",
         "5 - ",
         {1 / 3., 2, 8, 5},
         [](auto& s) { s.Append(), s.Put("id", 7), s.Post(); }},
        {"select count(*) from r", "3 ", {1 / 3., 8, 5}, [](auto& s) { s.First(), s.Next(), s.Delete(); }},
        {"select count(*) from r where id = 4",
         "1 ",
         {1 / 3., 8, 5},
         [](auto& s) { s.First(), s.Put("id", 4), s.Post(); }},
    };
    WithBoth([&](const std::string& Url) {
        TPeer peer(Url);
        peer.Run(std::string(CTable));
        TQuery set(Url, "select id, x, day, note, x*2 as y from r -- all\n order by id;");
        const TBound bound(set);
        const TKxDBVector& vector = bound.X;
        set.Open();
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.Statement);
            step.Do(set);
            EXPECT_EQ(peer.Run(step.Statement), step.Found);
            EXPECT_EQ(TReals(vector.begin(), vector.end()), step.Vector);
        }
        EXPECT_EQ(peer.Run("select x from r where id = 4"),
                  QString::number(1 / 3., 'g', 16).toStdString() + " ");
        set.Edit();
        EXPECT_EQ(MessageOf([&] { set.FieldByName("y").SetAsFloat(1); }), "The field y cannot be changed");
        set.FieldByName("id").SetAsFloat(7);
        EXPECT_NE(MessageOf([&] { set.Post(); }), "") << "taken";
        EXPECT_EQ(set.GetState(), dsEdit);
        set.Cancel();
        peer.Run("delete from r");
        EXPECT_TRUE(MessageOf([&] { set.Delete(); }).ends_with(": the record is not in the table any more"));
        EXPECT_EQ(TReals(vector.begin(), vector.end()), steps[5].Vector);
        set.Refresh();
        EXPECT_EQ(vector.GetCount(), 0);
    });
}

TEST_F(SqlDataSet, SaysInOneLineWhatIsWrong) {
    WithBoth([&](const std::string& Url) {
        TPeer(Url).Run(CTable);
        const std::string name = Url == Sqlite ? Sqlite : Server->Name();
        for (const auto& [of, query, message] : Cases<TText, TText, TText>("sql", "queries"))
            if (IsOf(of, Url)) {
                const auto open = [&, &query = query] { TQuery(Url, query).Open(); };
                EXPECT_EQ(MessageOf<EDataSetError>(open), name + ": " + message);
            }
        for (const auto& [query, message] : Cases<TText, TText>("sql", "read only")) {
            TQuery set(Url, query);
            set.Open();
            for (const auto& act : {&TDataSet::Edit, &TDataSet::Append, &TDataSet::Delete})
                EXPECT_EQ(MessageOf<EDataSetError>([&] { (set.*act)(); }),
                          name + ": the records of this query cannot be changed: " + message);
        }
    });
    const std::pair<std::string, std::string> databases[] = {
        {"sqlite:" + (FDirectory / "none.db"), ".*none.db: there is no such file"},
        {"sqlite:" + (FDirectory / "file.db"), ".*file.db: file is not a database"},
        {"data.db", "The database: must be sqlite:FILE or postgresql://user:password@host:port/db"},
        {"postgresql://u:pass@127.0.0.1:1/d", "postgresql://u@127.0.0.1:1/d: connection to .* refused.*"},
    };
    for (const auto& c : databases) {
        const std::string told = MessageOf<EDataSetError>([&] { TQuery(c.first, "select 1 from r").Open(); });
        EXPECT_TRUE(std::regex_match(told, std::regex(c.second))) << told;
    }
}

TEST_F(SqlDataSet, KeepsWhatWasLoadedWhenItCannotBeReadAgain) {
    WithBoth([&](const std::string& Url) {
        TPeer(Url).Run(CTable);
        TQuery set(Url, "select id, x from r order by id");
        const TBound bound(set);
        const TKxDBVector& vector = bound.X;
        set.Open();
        set.SetRecNo(2);
        if (Url == Sqlite)
            TPeer(Url).Run("alter table r rename to s");
        else
            Server->End();
        EXPECT_NE(MessageOf<EDataSetError>([&] { set.Refresh(); }), "");
        set.Edit();
        set.FieldByName("x").SetAsFloat(4);
        const std::string message = MessageOf<EDataSetError>([&] { set.Post(); });
        EXPECT_NE(message, "");
        EXPECT_FALSE(test::Holds(message, "\n"));
        set.Cancel();
        EXPECT_EQ(TReals(vector.begin(), vector.end()), (TReals{0.1, 2, 3}));
        if (Url == Sqlite)
            TPeer(Url).Run("alter table s rename to r");
        else
            Server->Begin();
        TPeer(Url).Run("update r set x = 6 where id = 1");
        set.Refresh();
        EXPECT_EQ(TReals(vector.begin(), vector.end()), (TReals{6, 2, 3}));
        EXPECT_EQ(set.GetRecNo(), 2);
        TPeer(Url).Run("alter table r drop column x; alter table r add column x text default 'y'");
        MessageOf([&] { set.Refresh(); });
        EXPECT_EQ(set.FieldByName("x").GetDataType(), ftText);
    });
}

TEST(SqlScan, FindsTheOneTableOfAQuery) {
    for (const auto& [query, table] : Cases<TText, TText>("sql", "one table")) {
        const TOneTable found = OneTableOf(query);
        EXPECT_EQ(found.Table, table) << query;
        EXPECT_EQ(found.Reason.empty(), !table.empty()) << query;
    }
}

} // namespace
} // namespace kx::qt
