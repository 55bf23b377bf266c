#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "standin/State.h"

namespace velmora::standin {

// All state of the stand-in, in memory. Not thread-safe by itself: callers hold mutex() while they use it.
class Store {
public:
    explicit Store(std::uint64_t seed, Clock clock);

    std::mutex& mutex() { return mutex_; }
    TimePoint now() const { return clock_(); }
    Id nextId() { return ++lastId_; }

    User& addUser(User user);
    User* user(Id id);
    User& existingUser(Id id);  // throws 404 when unknown or deleted
    User* userByLogin(const QString& login);
    std::vector<User*> users();

    std::string openSession(Id userId);
    std::optional<Id> sessionUser(const std::string& token) const;
    void closeSession(const std::string& token);
    void closeSessionsOf(Id userId);

    std::string issueSignInCode(Id userId);
    std::optional<Id> redeemSignInCode(const std::string& code);  // a code works once, for ten minutes

    Request& addRequest(Request request);
    Request* request(Id id);
    Request* requestByShareToken(const std::string& token);
    std::vector<Request*> requests();  // newest first

    std::vector<Pro>& pros() { return pros_; }
    std::vector<Place>& places() { return places_; }

    QString newMeetCode();  // four digits, from the seeded generator

    std::string putFile(const std::string& extension, std::string bytes);  // returns the file's name
    const std::string* file(const std::string& name) const;

private:
    struct SignInCode {
        Id userId;
        TimePoint expiresAt;
    };

    std::mutex mutex_;
    Clock clock_;
    std::mt19937_64 random_;
    Id lastId_ = 1000;
    std::map<Id, User> users_;
    std::map<std::string, Id> sessions_;
    std::map<std::string, SignInCode> signInCodes_;
    std::map<Id, Request> requests_;
    std::map<std::string, std::string> files_;
    std::vector<Pro> pros_;
    std::vector<Place> places_;
};

}  // namespace velmora::standin
