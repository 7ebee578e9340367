#include "kxplot/options/databaserequest.h"

#include "kxplot/options/usageerror.h"

namespace kxplot {

void AddDatabaseOptions(CLI::App& App, TDatabaseRequest& Request) {
    App.add_option(
           "--db", Request.Url,
           "takes the table from a database: sqlite:FILE, or postgresql://user:password@host:port/db (the "
           "password may be where PostgreSQL's programs find it)")
        ->type_name("URL");
    App.add_option(
           "--query", Request.Query,
           "the SQL statement whose records are the rows of that table, its fields the columns with their "
           "types; an empty field is no value")
        ->type_name("SELECT");
}

void CheckDatabase(const TDatabaseRequest& Request, const std::string& Data) {
    if (!Request.Query.empty() && Request.Url.empty()) throw TUsageError("--query: there is no --db to ask");
    if (Request.Url.empty()) return;
    if (Request.Query.empty()) throw TUsageError("--db: --query says what to take from it");
    if (!Data.empty()) FailUsage("--db", Data, "does not go with it: the query gives the table");
}

} // namespace kxplot
