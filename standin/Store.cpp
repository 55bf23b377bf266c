/*
 * Keeps users, requests, sessions, sign-in codes and uploaded files in memory and finds them by
 * id, token or name. Lookups hand out pointers into the containers, with null for a miss, so
 * callers change records in place. Nothing here locks; callers hold the store's mutex for as long
 * as they use what they were given. Deleted users stay stored and are filtered out by the lookups.
 */
#include "standin/Store.h"

#include <chrono>
#include <utility>

#include "standin/ApiError.h"
#include "standin/Tokens.h"

namespace velmora::standin {
namespace {

// Stores the item under its own id, or under the fresh one when it has none (0). An id already
// present is overwritten. The returned reference survives later insertions, because map entries do
// not move.
template <class T>
T& keep(std::map<Id, T>& items, T item, Id freshId) {
    if (item.id == 0)
        item.id = freshId;
    Id id = item.id;
    return items[id] = std::move(item);
}

}  // namespace

// The seed governs the meet codes, which repeat from run to run with the same seed; tokens are not
// drawn from this generator.
Store::Store(std::uint64_t seed, Clock clock) : clock_(std::move(clock)), random_(seed) {}

User& Store::addUser(User user) { return keep(users_, std::move(user), nextId()); }

User* Store::user(Id id) {
    auto found = users_.find(id);
    return found == users_.end() || found->second.deleted ? nullptr : &found->second;
}

User& Store::existingUser(Id id) {
    User* found = user(id);
    if (!found)
        throw notFound("Пользователь не найден");
    return *found;
}

User* Store::userByLogin(const QString& login) {
    for (auto& [id, user] : users_) {
        if (!user.deleted && user.login == login)
            return &user;
    }
    return nullptr;
}

std::vector<User*> Store::users() {
    std::vector<User*> all;
    for (auto& [id, user] : users_) {
        if (!user.deleted)
            all.push_back(&user);
    }
    return all;
}

std::string Store::openSession(Id userId) {
    std::string token = randomToken(24);
    sessions_[token] = userId;
    return token;
}

// Tells whose session it is, not whether that user still exists; the caller checks that with
// user().
std::optional<Id> Store::sessionUser(const std::string& token) const {
    auto found = sessions_.find(token);
    if (found == sessions_.end())
        return std::nullopt;
    return found->second;
}

void Store::closeSession(const std::string& token) { sessions_.erase(token); }

void Store::closeSessionsOf(Id userId) {
    std::erase_if(sessions_, [userId](const auto& entry) { return entry.second == userId; });
}

std::string Store::issueSignInCode(Id userId) {
    // Codes that are never redeemed would pile up otherwise, so each new one clears out the
    // expired.
    std::erase_if(signInCodes_, [this](const auto& entry) { return entry.second.expiresAt <= now(); });
    std::string code = randomToken(16);
    signInCodes_[code] = {userId, now() + std::chrono::minutes(10)};
    return code;
}

std::optional<Id> Store::redeemSignInCode(const std::string& code) {
    auto found = signInCodes_.find(code);
    if (found == signInCodes_.end())
        return std::nullopt;
    // Copied before the erase, which invalidates the iterator. Erasing comes before the expiry
    // check, so any code works at most once. One issued at 12:00 is already refused at exactly
    // 12:10.
    SignInCode entry = found->second;
    signInCodes_.erase(found);
    if (entry.expiresAt <= now())
        return std::nullopt;
    return entry.userId;
}

Request& Store::addRequest(Request request) { return keep(requests_, std::move(request), nextId()); }

Request* Store::request(Id id) {
    auto found = requests_.find(id);
    return found == requests_.end() ? nullptr : &found->second;
}

Request* Store::requestByShareToken(const std::string& token) {
    for (auto& [id, request] : requests_) {
        // Requests without a token are skipped, so an empty token finds nothing instead of the
        // first such request.
        if (!request.shareToken.empty() && request.shareToken == token)
            return &request;
    }
    return nullptr;
}

std::vector<Request*> Store::requests() {
    std::vector<Request*> all;
    // Walks the map backwards, so the highest id comes first.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        all.push_back(&it->second);
    return all;
}

QString Store::newMeetCode() {
    std::uniform_int_distribution<int> digits(0, 9999);
    // Padded to four digits: 42 becomes "0042". Two requests may get the same code.
    return QStringLiteral("%1").arg(digits(random_), 4, 10, QLatin1Char('0'));
}

std::string Store::putFile(const std::string& extension, std::string bytes) {
    // The extension is given without its dot.
    std::string name = randomToken(12) + "." + extension;
    files_[name] = std::move(bytes);
    return name;
}

// Points at the stored bytes without copying them; null when there is no such name.
const std::string* Store::file(const std::string& name) const {
    auto found = files_.find(name);
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace velmora::standin
