/*
 * Builds the pages and serves the images that a browser may open without being signed in. The
 * sign-in form carries the client's nonce through a hidden field; a correct post is answered with
 * a page whose link takes a fresh code and that nonce back to the app. HTML is joined from
 * strings, so values from users or queries are escaped before they enter a page body. A share
 * token or file name that finds nothing ends as not found.
 */
#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

#include <QUrl>

// Pages for a browser: the Telegram sign-in page that hands the app a one-time code, the privacy policy,
// shared requests, and uploaded images.
namespace velmora::standin {
namespace {

// Works in a single pass over the input, so the ampersands it writes are not escaped again. Both
// kinds of quote are covered because results also land inside attribute values. Bytes of UTF-8
// letters match no case and pass unchanged.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The title is escaped here, so callers pass it raw; escaping it twice would show the entities as
// text. Body and head are inserted as they are, which leaves the escaping of values in them to the
// caller.
std::string page(const std::string& title, const std::string& body, const std::string& head = "") {
    return "<!doctype html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" +
           head + "<title>" + escapeHtml(title) +
           "</title><style>body{font-family:sans-serif;max-width:32em;margin:2em auto;padding:0 1em}"
           "input,button{font-size:1em;margin:.3em 0;padding:.4em;width:100%}</style></head><body><h1>" +
           escapeHtml(title) + "</h1>" + body + "</body></html>";
}

// The note goes in as ready HTML. After a failed attempt signIn builds the form again from its own
// call, so client and nonce are taken from the posted fields and survive the retry.
std::string signInForm(const Call& call, const std::string& note) {
    std::string client = escapeHtml(call.query("client").value_or("ios"));
    std::string nonce = escapeHtml(call.query("nonce").value_or(""));
    return page("Вход через Telegram",
                note +
                    "<p>Тестовый стенд: войдите тестовым логином и секретом.</p>"
                    "<form method=\"post\" action=\"/auth/telegram/widget\">"
                    "<input type=\"hidden\" name=\"client\" value=\"" +
                    client +
                    "\">"
                    "<input type=\"hidden\" name=\"nonce\" value=\"" +
                    nonce +
                    "\">"
                    "<label>Логин<input name=\"login\" autocomplete=\"username\"></label>"
                    "<label>Секрет<input name=\"secret\" type=\"password\" autocomplete=\"current-password\"></label>"
                    "<button type=\"submit\">Войти</button></form>");
}

void signIn(Call& call) {
    User* user = call.context.store.userByLogin(QString::fromStdString(call.query("login").value_or("")));
    // Compared even when the login is unknown, and both failures share one message, so the text
    // does not tell which of the two was wrong.
    bool secretMatches = sameSecret(call.query("secret").value_or(""), call.context.secret);
    if (!user || !secretMatches) {
        call.sendPage(signInForm(call, "<p role=\"alert\">Неверный логин или секрет.</p>"));
        call.answer.status = 401;
        return;
    }
    // A code is issued only once login and secret have both passed. The nonce is percent-encoded
    // before it joins the link, so "a&b" travels as "a%26b" and does not start a new parameter.
    std::string link = "velmora://auth?code=" + call.context.store.issueSignInCode(user->id);
    // The nonce the client started this sign-in with goes back with the code, so the client can tell
    // its own sign-in's answer.
    if (const std::string nonce = call.query("nonce").value_or(""); !nonce.empty())
        link += "&nonce=" + QUrl::toPercentEncoding(QString::fromStdString(nonce)).toStdString();
    // The refresh in the head opens the link at once, and the visible link serves when the browser
    // does not follow it. Both are attribute values, so the whole link is HTML-escaped on top of
    // its percent-encoding.
    call.sendPage(page("Вход выполнен",
                       "<p>Вернитесь в приложение. Если оно не открылось само, нажмите ссылку:</p>"
                       "<p><a id=\"app-link\" href=\"" +
                           escapeHtml(link) + "\">Открыть Velmora</a></p>",
                       "<meta http-equiv=\"refresh\" content=\"0;url=" + escapeHtml(link) + "\">"));
}

void sharedRequest(Call& call) {
    Request* request = call.context.store.requestByShareToken(call.segment(1));
    if (!request)
        throw notFound("Ссылка устарела или заявка не найдена");
    // Passed on unescaped because page() escapes titles, whereas the description goes into the
    // body and is escaped here.
    std::string title = request->card.title.value_or(QStringLiteral("Нужна помощь на дороге")).toStdString();
    call.sendPage(page(title, "<p>" + escapeHtml(request->description.toStdString()) +
                                  "</p><p>Откройте ссылку в приложении Velmora, чтобы помочь.</p>"));
}

void file(Call& call) {
    const std::string* bytes = call.context.store.file(call.segment(1));
    if (!bytes)
        throw notFound("Файл не найден");
    call.answer.set_content(*bytes, "image/jpeg");
}

// Inserted as a page body without escaping, so its tags take effect.
const char* kPrivacy =
    "<p>Velmora обрабатывает имя, телефон, сведения об автомобиле и местоположение только для того, чтобы "
    "помощники рядом могли откликнуться на заявку о помощи на дороге.</p>"
    "<p>Местоположение передаётся, пока включён выбранный режим присутствия. Контакты видит только выбранный "
    "помощник и автор заявки.</p><p>Удалить аккаунт можно в профиле приложения.</p>";

}  // namespace

void addPageRoutes(Server& server) {
    server.get("/auth/telegram/widget", Access::Anyone, [](Call& call) { call.sendPage(signInForm(call, "")); });
    server.post("/auth/telegram/widget", Access::Anyone, signIn);
    server.get("/privacy", Access::Anyone,
               [](Call& call) { call.sendPage(page("Политика конфиденциальности", kPrivacy)); });
    server.get(R"(/r/([^/]+))", Access::Anyone, sharedRequest);
    // The pattern admits only letters and digits before ".jpg", so a name with a slash or a
    // further dot never reaches the store. It also fits the fixed image type that file() answers
    // with.
    server.get(R"(/files/([A-Za-z0-9]+\.jpg))", Access::Anyone, file);
}

}  // namespace velmora::standin
