#include <kxgraph/qtsql/Kxqtsqldataset.h>

#include "qtsql/peer.h"
#include "qtsql/server.h"
#include "support/cases.h"
#include "support/errors.h"

#include <kxgraph/numeric/Kxdbvector.h>
#include <kxgraph/qtsql/Kxqtsqlscan.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace kx::qt {
namespace {

using test::MessageOf;
using test::TReals;

struct TQuery : TQtSqlDataSet {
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

TEST_F(SqlDataSet, KeepsTheTypesOfADatabase) {
    struct TCase {
        const char* Expression;
        TFieldType Type;
        std::string Text;
        double Number;
        bool OfSqlite = true, OfServer = true;
    };
    const TCase cases[] = {
        {"9007199254740993", ftInteger, "9007199254740993", 9007199254740992},
        {"cast(0.1 as double precision)", ftNumber, "0.1", 0.1},
        {"null", ftText, "", 0},
        {"'it''s'", ftText, "it's", NAN},
        {"''", ftText, "", 0},
        {"'7.5'", ftText, "7.5", 7.5},
        {"'2003-09-19'", ftDate, "2003-09-19", 1063929600, true, false},
        {"'2003-09-19T13:05:07.25'", ftDateTime, "2003-09-19 13:05:07.25", 1063976707.25, true, false},
        {"x'00ff'", ftText, "00ff", NAN, true, false},
        {"'2003-09-19'", ftText, "2003-09-19", NAN, false, true},
        {"123456789.123456789::numeric", ftNumber, "123456789.12345679", 123456789.123456789, false, true},
        {"'NaN'::float8", ftNumber, "nan", NAN, false, true},
        {"true", ftInteger, "1", 1, false, true},
        {"null::int", ftInteger, "", 0, false, true},
        {"date '2003-09-19'", ftDate, "2003-09-19", 1063929600, false, true},
        {"timestamp '2024-03-31 02:30:00.25'", ftDateTime, "2024-03-31 02:30:00.25", 1711852200.25, false,
         true},
        {"timestamptz '2003-09-19 13:05:07+04:30'", ftDateTime, "2003-09-19 08:35:07", 1063960507, false,
         true},
        {"time '13:05'", ftDateTime, "1970-01-01 13:05:00", 47100, false, true},
    };
    WithBoth([&](const std::string& Url) {
        for (const TCase& c : cases) {
            if (Url == Sqlite ? !c.OfSqlite : !c.OfServer) continue;
            SCOPED_TRACE(c.Expression);
            TQuery set(Url, std::string("select ") + c.Expression + " as f");
            set.Open();
            TField& field = set.FieldByName("f");
            EXPECT_EQ(field.GetDataType(), c.Type);
            EXPECT_EQ(field.GetAsString(), c.Text);
            if (!std::isnan(c.Number)) {
                EXPECT_EQ(field.GetAsFloat(), c.Number);
            }
        }
    });
    TQuery mixed(Sqlite, "select 1 as n, 2 as m, null as d union all select 2.5, 'x', '2003-09-19' "
                         "union all select null, 3.5, '2003-09-20 01:00'");
    mixed.Open();
    const TFieldType types[] = {ftNumber, ftText, ftDateTime};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mixed.GetField(i).GetDataType(), types[i]);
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
        std::function<void(TDataSet&)> Do;
        const char *Statement, *Found;
        TReals Vector;
    };
    const TStep steps[] = {
        {[](auto& s) { s.Edit(), s.FieldByName("x").SetAsFloat(1 / 3.), s.Post(); },
         "select note from r where id = 1",
         "a ",
         {1 / 3., 2, 3}},
        {[](auto& s) {
             s.Last(), s.Edit(), s.FieldByName("x").SetAsFloat(8),
                 s.FieldByName("day").SetAsString("2005-01-01"), s.Post();
         },
         "select x, day from r where id = 9007199254740993",
         "8 2005-01-01 ",
         {1 / 3., 2, 8}},
        {[](auto& s) {
             s.First(), s.Edit(), s.FieldByName("day").Clear(), s.FieldByName("note").SetAsString("it's"),
                 s.Post();
         },
         "select day, note from r where id = 1",
         "- it's ",
         {1 / 3., 2, 8}},
        {[](auto& s) { s.Append(), s.FieldByName("id").SetAsFloat(7), s.Post(); },
         "select x, note from r where id = 7",
         "5 - ",
         {1 / 3., 2, 8, 5}},
        {[](auto& s) { s.First(), s.Next(), s.Delete(); }, "select count(*) from r", "3 ", {1 / 3., 8, 5}},
        {[](auto& s) { s.First(), s.Edit(), s.FieldByName("id").SetAsFloat(4), s.Post(); },
         "select count(*) from r where id = 4",
         "1 ",
         {1 / 3., 8, 5}},
    };
    WithBoth([&](const std::string& Url) {
        TPeer peer(Url);
        peer.Run(std::string(CTable));
        TQuery set(Url, "select id, x, day, note, x*2 as y from r -- all\n order by id;");
        TDataSource source(nullptr);
        TKxDBVector vector(nullptr);
        source.SetDataSet(&set);
        vector.SetDataSource(&source);
        vector.SetDataField("x");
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
    struct TCase {
        const char *Query, *Message;
        bool OfSqlite = true, OfServer = true;
    };
    const TCase cases[] = {
        {"select nowhere from r", "no such column: nowhere", true, false},
        {"select id\n  , nothing from r", "column \"nothing\" does not exist (line 2, column 5 of the query)",
         false},
        {"selec 1", "near \"selec\": syntax error", true, false},
        {"selec 1", "syntax error at or near \"selec\" (line 1, column 1 of the query)", false},
        {"select 1/(id-2) from r", "division by zero", false},
        {" ; ", "there is no query"},
        {"delete from r where id = 77", "the query gives no records"},
    };
    const std::pair<const char*, const char*> readOnly[] = {
        {"select a.id from r a, r b", "it is on more than one table"},
        {"select max(id) as id from r group by note", "its records are made of several ones of the table"},
        {"select x from r", "it does not give a primary key of the table r"},
        {"select id+0 as id from r", "it does not give a primary key of the table r"},
        {"select 1", "it is on no table"},
    };
    WithBoth([&](const std::string& Url) {
        TPeer(Url).Run(CTable);
        const std::string name = Url == Sqlite ? Sqlite : Server->Name();
        for (const TCase& c : cases)
            if (Url == Sqlite ? c.OfSqlite : c.OfServer) {
                EXPECT_EQ(MessageOf<EDataSetError>([&] { TQuery(Url, c.Query).Open(); }),
                          name + ": " + c.Message);
            }
        for (const auto& [query, message] : readOnly) {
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
        TDataSource source(nullptr);
        TKxDBVector vector(nullptr);
        source.SetDataSet(&set);
        vector.SetDataSource(&source);
        vector.SetDataField("x");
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
        EXPECT_EQ(message.find('\n'), message.npos);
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
    const std::pair<const char*, const char*> cases[] = {
        {"select * from t", "t"},
        {"SELECT a, (select max(b) from u) FROM \"my t\" AS q WHERE a in (select c from v) ORDER BY 1",
         "\"my t\""},
        {"select 'from x, y' as s -- from z\n from /* join */ public.t p limit 5;", "public.t"},
        {"select extract(year from d) from [a b] where x = 'join'", "[a b]"},
        {"select * from t, u", ""},
        {"select * from t a, u b", ""},
        {"select * from t join u on t.a = u.a", ""},
        {"select * from t natural join u", ""},
        {"select * from t union all select * from t", ""},
        {"select distinct a from t", ""},
        {"select count(*) from t group by a", ""},
        {"select * from (select * from t)", ""},
        {"select * from generate_series(1, 2)", ""},
        {"with t as (select 1) select * from t", ""},
        {"select 1", ""},
        {"values (1)", ""},
        {"select 'from t", ""},
    };
    for (const auto& [query, table] : cases) {
        const TOneTable found = OneTableOf(query);
        EXPECT_EQ(found.Table, table) << query;
        EXPECT_EQ(found.Reason.empty(), *table != 0) << query;
    }
}

} // namespace
} // namespace kx::qt
