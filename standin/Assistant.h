#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standin/ReferenceBase.h"
#include "standin/State.h"

namespace velmora::standin {

// A deterministic keyword assistant: it matches a driver's words against the word stems and phrases of
// each failure type and answers from the reference base. The same text always gives the same answer.
class Assistant {
 public:
  explicit Assistant(const ReferenceBase& reference);

  // The best failure type for a text, or none when no stem or phrase of any failure type occurs in it.
  const FailureType* classify(const std::string& text, const std::optional<std::string>& vehicleType) const;

  AiCard assess(const std::string& description, const std::optional<std::string>& vehicleType) const;
  AiCard manualCard(const std::string& failureCode, const std::vector<std::string>& equipmentNeeded) const;
  std::string draftComment(const AiCard& card) const;

  // Takes the driver's answer into the request: the card drops the answered question (and is assessed anew
  // when the answer names the failure better); returns the assistant's reply.
  std::string answer(Request& request, const std::string& text) const;

  ChatLine greeting() const;
  ChatLine replyTo(const std::string& text) const;
  ChatLine replyTo(const ChatAction& action) const;

 private:
  int score(const FailureType& failure, const std::string& normalised) const;
  std::vector<std::string> questionsFor(const std::string& failureCode) const;
  ChatLine assistantLine(std::string content, std::vector<ChatAction> actions = {}) const;

  const ReferenceBase& reference_;
};

// Lower case with "ё" folded to "е", so that stems and phrases match however the driver typed.
std::string normaliseText(const std::string& text);

// Replaces the one "%s" of a text.
std::string fillText(const std::string& text, const std::string& value);

}  // namespace velmora::standin
