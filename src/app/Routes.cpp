/*
 * Turns route texts into a table pattern plus text arguments, turns those arguments into the
 * properties a screen receives, and writes route texts for the navigation's intents. The table is
 * the single source: its patterns are parsed once and matched in table order, and the pattern text
 * kept in a match later finds the row whose function converts the arguments. Matching keeps
 * arguments as decoded text; typed reading happens afterwards in the argument readers. Builders
 * and matcher must agree on percent-encoding, so a change to one side needs the same change on the
 * other. The shared lists are function-local statics, built on first use and constant from then
 * on.
 */
#include "app/Routes.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVariant>

#include <algorithm>

#include "model/NumberFormat.h"
#include "model/TextRules.h"

namespace velmora::app {

namespace {

// A table pattern split once, so that matching compares ready-made parts. Path segments keep their
// braces, while the query side stores the bare placeholder name.
struct Pattern {
    QStringList segments;                  // literal texts and "{name}" placeholders
    QList<QPair<QString, QString>> query;  // query key -> placeholder name
};

// The size test keeps "{}" a literal, since a placeholder needs at least one character for its
// name.
bool isPlaceholder(const QString& segment) {
    return segment.size() > 2 && segment.startsWith(u'{') && segment.endsWith(u'}');
}

QString placeholderName(const QString& segment) { return segment.mid(1, segment.size() - 2); }

// "pick/{purpose}?lat={lat}&lon={lon}" becomes the segments "pick" and "{purpose}" and the query
// pairs (lat, lat) and (lon, lon). Query items must have the form key={name}: the first and last
// characters after the equals sign are cut off without a check.
Pattern parsePattern(const QString& text) {
    const qsizetype mark = text.indexOf(u'?');
    Pattern pattern;
    pattern.segments = text.left(mark < 0 ? text.size() : mark).split(u'/');
    if (mark >= 0) {
        for (const QString& item : text.mid(mark + 1).split(u'&')) {
            const qsizetype eq = item.indexOf(u'=');
            pattern.query.append({item.left(eq), placeholderName(item.mid(eq + 1))});
        }
    }
    return pattern;
}

// Holds the same order as routePatterns(), because matchRoute uses one index for both lists.
const QList<Pattern>& parsedPatterns() {
    static const QList<Pattern> parsed = [] {
        QList<Pattern> list;
        for (const QString& text : routePatterns())
            list.append(parsePattern(text));
        return list;
    }();
    return parsed;
}

// A plus sign stays a plus sign here; only percent sequences are decoded, as UTF-8.
QString decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

// The expression comes first because toLongLong alone would also take surrounding spaces or a
// leading plus. The conversion then rejects what is too large: "9223372036854775808", one past the
// maximum, gives none.
std::optional<qint64> readId(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("\\A-?[0-9]+\\z"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<double> readDecimal(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Works on segments that are still encoded. Decoding after the split keeps a "%2F" inside its
// argument instead of making a new segment, and literals are compared undecoded, so "%6Dap" does
// not match "map".
std::optional<QHash<QString, QString>> matchPath(const Pattern& pattern, const QStringList& segments) {
    if (segments.size() != pattern.segments.size())
        return std::nullopt;
    QHash<QString, QString> args;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& expected = pattern.segments[i];
        if (isPlaceholder(expected)) {
            if (segments[i].isEmpty())
                return std::nullopt;
            args.insert(placeholderName(expected), decoded(segments[i]));
        } else if (segments[i] != expected) {
            return std::nullopt;
        }
    }
    return args;
}

// The first value of a query key, percent-decoded as path segments are, so that any text the
// builders wrote reads back as it was (QUrlQuery's decoding replaces noncharacters). A value still
// written as the pattern's own placeholder ("share={share}") was never filled in, so it is left out;
// "%7Bshare%7D" decodes to the same text but is a real value.
std::optional<QString> queryValue(QStringView rawQuery, const QString& key, const QString& name) {
    const QString unfilled = u'{' + name + u'}';
    for (const QStringView item : rawQuery.split(u'&')) {
        const qsizetype eq = item.indexOf(u'=');
        if (decoded(item.left(eq < 0 ? item.size() : eq).toString()) != key)
            continue;
        // A key without an equals sign counts as present with an empty value, which differs from a
        // key that is absent.
        const QStringView value = eq < 0 ? QStringView() : item.sliced(eq + 1);
        if (value == unfilled)
            return std::nullopt;
        return decoded(value.toString());
    }
    return std::nullopt;
}

// Encodes slash, question mark, ampersand and percent among others, so the text cannot be taken
// for route syntax. The result is plain ASCII, which makes the Latin-1 conversion lossless.
QString encodedSegment(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QVariantMap createArguments(const RouteMatch& match) { return {{QStringLiteral("fromChat"), fromChatArg(match)}}; }

// Ids reach QML as decimal text: a JavaScript number rounds past 2^53.
QString idText(const RouteMatch& match) { return QString::number(idArg(match)); }

QVariantMap requestArguments(const RouteMatch& match) { return {{QStringLiteral("requestId"), idText(match)}}; }

// An empty QVariant would reach the screen as undefined; an absent value is null there.
QVariant none() { return QVariant::fromValue(nullptr); }

QVariant optionalText(const std::optional<QString>& text) { return text ? QVariant(*text) : none(); }

QVariantMap helperArguments(const RouteMatch& match) {
    return {{QStringLiteral("requestId"), idText(match)}, {QStringLiteral("share"), optionalText(shareArg(match))}};
}

QVariantMap pickArguments(const RouteMatch& match) {
    // The point is read before the purpose, as the table defines it.
    const std::optional<model::LatLon> initial = initialPointArg(match);
    QVariant point = none();
    if (initial)
        point = QVariantMap{{QStringLiteral("lat"), initial->lat}, {QStringLiteral("lon"), initial->lon}};
    return {{QStringLiteral("purpose"), purposeArg(match)}, {QStringLiteral("initial"), point}};
}

Tab tab(int position, const char* labelKey, const char* icon) {
    return Tab{position, QString::fromLatin1(labelKey), QString::fromLatin1(icon)};
}

QString screen(const char* file) { return QStringLiteral("screens/") + QString::fromLatin1(file); }

}  // namespace

QVariantMap noArguments(const RouteMatch&) { return {}; }

const QList<RouteRow>& routeTable() {
    // The rows are never changed after construction, so pointers handed out by routeRow and
    // tabRows stay valid while the program runs.
    static const QList<RouteRow> rows{
        {.pattern = route::LOGIN, .screen = screen("account/LoginScreen.qml")},
        {.pattern = route::ONBOARDING, .screen = screen("account/OnboardingScreen.qml")},
        {.pattern = route::MAP,
         .screen = screen("map/MapScreen.qml"),
         .tab = tab(0, "map.title", "map-2"),
         .bottomBar = true,
         .hazard = true},
        {.pattern = route::CREATE,
         .screen = screen("requester/CreateScreen.qml"),
         .arguments = createArguments,
         .ownBackArrow = true},
        {.pattern = route::CHAT, .screen = screen("requester/ChatScreen.qml")},
        {.pattern = route::VEHICLES,
         .screen = screen("vehicles/VehiclesScreen.qml"),
         .tab = tab(2, "vehicles.title", "car"),
         .bottomBar = true},
        {.pattern = route::REQUEST, .screen = screen("requester/MyRequestScreen.qml"), .arguments = requestArguments},
        {.pattern = route::HELPER, .screen = screen("helper/HelperRequestScreen.qml"), .arguments = helperArguments},
        {.pattern = route::INBOX,
         .screen = screen("helper/InboxScreen.qml"),
         .tab = tab(1, "helper.inbox", "inbox"),
         .bottomBar = true},
        {.pattern = route::PROFILE,
         .screen = screen("account/ProfileScreen.qml"),
         .tab = tab(3, "profile.title", "user"),
         .bottomBar = true},
        {.pattern = route::CHECKLISTS, .screen = screen("account/ChecklistsScreen.qml"), .bottomBar = true},
        {.pattern = route::PROS, .screen = screen("account/ProsScreen.qml"), .bottomBar = true},
        {.pattern = route::PICK, .screen = screen("map/MapPickerScreen.qml"), .arguments = pickArguments},
    };
    return rows;
}

// Compares the whole pattern text, query part included: "create" finds nothing,
// "create?fromChat={fromChat}" finds its row. Callers must handle null.
const RouteRow* routeRow(const QString& pattern) {
    for (const RouteRow& row : routeTable()) {
        if (row.pattern == pattern)
            return &row;
    }
    return nullptr;
}

const QStringList& routePatterns() {
    static const QStringList patterns = [] {
        QStringList list;
        for (const RouteRow& row : routeTable())
            list << row.pattern;
        return list;
    }();
    return patterns;
}

QList<const RouteRow*> tabRows() {
    QList<const RouteRow*> rows;
    for (const RouteRow& row : routeTable()) {
        if (row.tab)
            rows << &row;
    }
    // Table order differs from bar order: positions 0, 2, 1, 3 become 0, 1, 2, 3. The comparison
    // reads the tab unchecked, relying on the filter above.
    std::sort(rows.begin(), rows.end(),
              [](const RouteRow* a, const RouteRow* b) { return a->tab->position < b->tab->position; });
    return rows;
}

QVariantMap screenArguments(const RouteMatch& match) {
    const RouteRow* row = routeRow(match.pattern);
    return row ? row->arguments(match) : QVariantMap();
}

// "helper/42?share=a%20b" splits into the path "helper", "42" and the query "share=a%20b"; the
// result is the helper pattern with id "42" and share "a b".
std::optional<RouteMatch> matchRoute(const QString& route) {
    const qsizetype mark = route.indexOf(u'?');
    // Empty parts are kept, so "map/" has two segments and does not match "map", and an empty
    // route is one empty segment that fits no pattern.
    const QStringList segments = route.left(mark < 0 ? route.size() : mark).split(u'/');
    const QString query = mark < 0 ? QString() : route.mid(mark + 1);
    for (qsizetype i = 0; i < parsedPatterns().size(); ++i) {
        const Pattern& pattern = parsedPatterns()[i];
        std::optional<QHash<QString, QString>> args = matchPath(pattern, segments);
        if (!args)
            continue;
        // A bad id ends the search instead of trying later patterns.
        if (args->contains(QStringLiteral("id")) && !readId(args->value(QStringLiteral("id"))))
            return std::nullopt;
        // Only the pattern's own keys are looked up: unknown keys in the route are ignored, and a
        // missing one does not stop the match.
        for (const auto& [key, name] : pattern.query) {
            if (const auto value = queryValue(query, key, name))
                args->insert(name, *value);
        }
        return RouteMatch{routePatterns()[i], *args};
    }
    return std::nullopt;
}

// Only the exact text "1" means true; an absent argument reads as empty and gives false.
bool fromChatArg(const RouteMatch& match) { return match.args.value(QStringLiteral("fromChat")) == u"1"; }

// Gives 0 when the match has no readable id, which cannot be told apart from a real id of 0.
qint64 idArg(const RouteMatch& match) { return readId(match.args.value(QStringLiteral("id"))).value_or(0); }

std::optional<QString> shareArg(const RouteMatch& match) {
    const auto found = match.args.constFind(QStringLiteral("share"));
    // Trimming only decides whether the text is blank; a share that is kept is returned with its
    // outer spaces.
    if (found == match.args.cend() || model::text::trim(*found).isEmpty())
        return std::nullopt;
    return *found;
}

QString purposeArg(const RouteMatch& match) {
    return match.args.value(QStringLiteral("purpose"), QStringLiteral("here"));
}

// Needs both coordinates: with one missing or unreadable the other is dropped too, so a half point
// never reaches the picker.
std::optional<model::LatLon> initialPointArg(const RouteMatch& match) {
    const auto lat = readDecimal(match.args.value(QStringLiteral("lat")));
    const auto lon = readDecimal(match.args.value(QStringLiteral("lon")));
    if (!lat || !lon)
        return std::nullopt;
    return model::LatLon{*lat, *lon};
}

// Having no default label lets compilers warn when a new screen lacks a case; a value outside the
// enumeration ends at the map.
QString screenRoute(ui::Navigation::Screen screen) {
    switch (screen) {
        case ui::Navigation::Screen::Chat:
            return route::CHAT;
        case ui::Navigation::Screen::Vehicles:
            return route::VEHICLES;
        case ui::Navigation::Screen::Checklists:
            return route::CHECKLISTS;
        case ui::Navigation::Screen::Pros:
            return route::PROS;
        case ui::Navigation::Screen::Map:
            break;
    }
    return route::MAP;
}

QString requestRoute(qint64 id) { return QStringLiteral("request/") + QString::number(id); }

// An empty but present share still writes "?share=", which shareArg reads back as none.
QString helperRoute(qint64 id, const std::optional<QString>& share) {
    QString route = QStringLiteral("helper/") + QString::number(id);
    if (share)
        route += QStringLiteral("?share=") + encodedSegment(*share);
    return route;
}

QString createRoute(bool fromChat) { return fromChat ? QStringLiteral("create?fromChat=1") : QStringLiteral("create"); }

// An empty purpose would give "pick/", which matchPath refuses because its placeholder segment is
// empty.
QString pickRoute(const QString& purpose, const std::optional<model::LatLon>& point) {
    QString route = QStringLiteral("pick/") + encodedSegment(purpose);
    if (point) {
        route += QStringLiteral("?lat=") + model::formatDouble(point->lat) + QStringLiteral("&lon=") +
                 model::formatDouble(point->lon);
    }
    return route;
}

}  // namespace velmora::app
