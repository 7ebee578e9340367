#include <kxgraph/qtsql/Kxqtsqlconnection.h>

#include <kxgraph/platform/text/text.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace kx::qt {

namespace {

constexpr std::string_view CSqlite = "sqlite:";

QString NewName() {
    static std::atomic<int> connections = 0;
    return QStringLiteral("kxgraph%1").arg(++connections);
}

/// Where libpq says that a statement is wrong: "LINE 2: ..." and a caret below the excerpt.
QString PlaceIn(const QString& Text) {
    static const QRegularExpression lines(QStringLiteral("\nLINE (\\d+): (.*)\n( *)\\^"));
    const auto match = lines.match(Text);
    if (!match.hasMatch()) return {};
    const qsizetype prefix = QStringLiteral("LINE : ").size() + match.captured(1).size();
    const bool isAbridged = match.captured(2).startsWith(QStringLiteral("..."));
    const qsizetype column = match.captured(3).size() - prefix + 1;
    QString place = QStringLiteral(" (line ") + match.captured(1);
    if (!isAbridged && column > 0) place += QStringLiteral(", column %1").arg(column);
    return place + QStringLiteral(" of the query)");
}

/// What the driver says, in one line.
std::string Told(const QSqlError& Error) {
    const QString all = Error.databaseText().isEmpty() ? Error.driverText() : Error.databaseText();
    QString text = all;
    const qsizetype excerpt = text.indexOf(QStringLiteral("\nLINE "));
    if (excerpt >= 0) text.truncate(excerpt);
    static const QRegularExpression head(QStringLiteral("(ERROR|FATAL|PANIC): +")),
        code(QStringLiteral("\\(\\w{5}\\)\\s*$"));
    text.remove(head).remove(code);
    return (text.simplified() + PlaceIn(all)).toStdString();
}

QString OptionsOf(const QUrl& Url) {
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(Url).queryItems(QUrl::FullyDecoded))
        options << key + u'=' + value;
    return options.join(u';');
}

QString ShownUrl(const QUrl& Url) {
    return Url.toString(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

TConnection::TConnection(const std::string& Url) : FName(NewName()), FShown(Escaped(Url)) {
    if (!QCoreApplication::instance())
        throw EDataSetError("A database needs a Qt application (kx::qt::Install)");
    FIsSqlite = Url.starts_with(CSqlite);
    QSqlDatabase database;
    if (FIsSqlite) {
        const QString file = QString::fromStdString(Url.substr(CSqlite.size()));
        if (file != QStringLiteral(":memory:") && !QFileInfo::exists(file)) Fail("there is no such file");
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
        database.setDatabaseName(file);
    } else {
        const QUrl url(QString::fromStdString(Url), QUrl::StrictMode);
        const bool isServer =
            url.scheme() == QStringLiteral("postgresql") || url.scheme() == QStringLiteral("postgres");
        FShown = ShownUrl(url).toStdString();
        if (!url.isValid() || !isServer) {
            FShown = "The database";
            Fail("must be sqlite:FILE or postgresql://user:password@host:port/db");
        }
        database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FName);
        database.setHostName(url.host(QUrl::FullyDecoded));
        if (url.port() > 0) database.setPort(url.port());
        database.setUserName(url.userName(QUrl::FullyDecoded));
        database.setPassword(url.password(QUrl::FullyDecoded));
        database.setDatabaseName(url.path(QUrl::FullyDecoded).mid(1));
        database.setConnectOptions(OptionsOf(url));
    }
    database = {};
    try {
        Open();
    } catch (...) {
        QSqlDatabase::removeDatabase(FName);
        throw;
    }
}

void TConnection::Open() {
    QSqlDatabase database = Database();
    if (!database.isValid())
        Fail(std::string("Qt's driver is missing (package libqt6sql6-") + (FIsSqlite ? "sqlite)" : "psql)"));
    if (!database.open()) Fail(database.lastError());
    if (!FIsSqlite) Run(QStringLiteral("SET TIME ZONE 'UTC'"), false);
}

TConnection::~TConnection() { QSqlDatabase::removeDatabase(FName); }

void TConnection::Fail(const std::string& What) const { throw EDataSetError(FShown + ": " + What); }

void TConnection::Fail(const QSqlError& Error) const { Fail(Told(Error)); }

QSqlQuery TConnection::Run(const QString& Statement, bool AtOnce) const {
    QSqlQuery query(Database());
    query.setForwardOnly(AtOnce);
    if (!query.exec(Statement)) Fail(query.lastError());
    return query;
}

QSqlQuery TConnection::Run(const QString& Statement, const QVariantList& Values) const {
    QSqlQuery query(Database());
    if (!query.prepare(Statement)) Fail(query.lastError());
    for (const QVariant& value : Values) query.addBindValue(value);
    if (!query.exec()) Fail(query.lastError());
    return query;
}

} // namespace kx::qt
