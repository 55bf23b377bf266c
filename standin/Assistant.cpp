#include "standin/Assistant.h"

#include <QString>

namespace velmora::standin {
namespace {

constexpr int kPhraseWeight = 3;

bool appliesTo(const FailureType& failure, const std::optional<std::string>& vehicleType) {
  if (!vehicleType || failure.types.empty()) return true;
  for (const std::string& type : failure.types) {
    if (type == *vehicleType) return true;
  }
  return false;
}

Confidence confidenceOf(int score) {
  if (score >= 2 * kPhraseWeight) return Confidence::HIGH;
  if (score >= kPhraseWeight) return Confidence::MEDIUM;
  return Confidence::LOW;
}

std::string joinSteps(const std::vector<std::string>& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    text += "\n" + std::to_string(i + 1) + ". " + steps[i];
  }
  return text;
}

}  // namespace

std::string normaliseText(const std::string& text) {
  return QString::fromStdString(text).toLower().replace(u'ё', u'е').toStdString();
}

std::string fillText(const std::string& text, const std::string& value) {
  std::string filled = text;
  if (auto at = filled.find("%s"); at != std::string::npos) filled.replace(at, 2, value);
  return filled;
}

Assistant::Assistant(const ReferenceBase& reference) : reference_(reference) {}

int Assistant::score(const FailureType& failure, const std::string& normalised) const {
  int total = 0;
  for (const std::string& phrase : failure.phrases) {
    if (normalised.find(normaliseText(phrase)) != std::string::npos) total += kPhraseWeight;
  }
  auto script = reference_.script().failures.find(failure.code);
  if (script != reference_.script().failures.end()) {
    for (const std::string& stem : script->second.keywords) {
      if (normalised.find(stem) != std::string::npos) total += 1;
    }
  }
  return total;
}

const FailureType* Assistant::classify(const std::string& text, const std::optional<std::string>& vehicleType) const {
  const std::string normalised = normaliseText(text);
  const FailureType* best = nullptr;
  int bestScore = 0;
  for (const FailureType& failure : reference_.failures()) {
    if (!appliesTo(failure, vehicleType)) continue;
    int value = score(failure, normalised);
    if (value > bestScore) {
      best = &failure;
      bestScore = value;
    }
  }
  return best;
}

std::vector<std::string> Assistant::questionsFor(const std::string& failureCode) const {
  auto script = reference_.script().failures.find(failureCode);
  return script == reference_.script().failures.end() ? std::vector<std::string>{} : script->second.questions;
}

AiCard Assistant::assess(const std::string& description, const std::optional<std::string>& vehicleType) const {
  AiCard card;
  const FailureType* failure = classify(description, vehicleType);
  if (!failure) {
    card.moderation = Moderation::OFFTOPIC;
    card.confidence = Confidence::LOW;
    return card;
  }
  card = manualCard(failure->code, {});
  card.confidence = confidenceOf(score(*failure, normaliseText(description)));
  return card;
}

AiCard Assistant::manualCard(const std::string& failureCode, const std::vector<std::string>& equipmentNeeded) const {
  AiCard card;
  card.failureCode = failureCode;
  card.confidence = Confidence::HIGH;
  card.equipmentNeeded = equipmentNeeded;
  const FailureType* failure = reference_.failure(failureCode);
  if (!failure) {
    card.title = reference_.script().text("manual.other");
    return card;
  }
  if (card.equipmentNeeded.empty()) card.equipmentNeeded = failure->equipment;
  card.equipmentAlt = failure->alt;
  card.urgency = failure->urgencyHint;
  auto script = reference_.script().failures.find(failureCode);
  if (script != reference_.script().failures.end() && !script->second.urgencyReason.empty()) {
    card.urgencyReason = script->second.urgencyReason;
  }
  card.questions = questionsFor(failureCode);
  card.actionsNow = failure->selfHelp;
  card.title = failure->title;
  return card;
}

std::string Assistant::draftComment(const AiCard& card) const {
  if (card.moderation == Moderation::OFFTOPIC) return reference_.script().text("draft.offtopic");
  return fillText(reference_.script().text("draft.matched"), card.title.value_or(""));
}

std::string Assistant::answer(Request& request, const std::string& text) const {
  if (request.card.moderation == Moderation::OFFTOPIC || !request.card.failureCode) {
    AiCard better = assess(request.description + "\n" + text, std::nullopt);
    if (better.failureCode) request.card = better;
  } else if (!request.card.questions.empty()) {
    request.card.questions.erase(request.card.questions.begin());
  }
  if (isActive(request.state)) return reference_.script().text("answer.closed");
  if (request.card.questions.empty()) return reference_.script().text("answer.done");
  return fillText(reference_.script().text("answer.more"), request.card.questions.front());
}

ChatLine Assistant::assistantLine(std::string content, std::vector<ChatAction> actions) const {
  ChatLine line;
  line.role = "assistant";
  line.content = std::move(content);
  line.actions = std::move(actions);
  return line;
}

ChatLine Assistant::greeting() const { return assistantLine(reference_.script().text("greeting")); }

ChatLine Assistant::replyTo(const std::string& text) const {
  const AssistantScript& script = reference_.script();
  const FailureType* failure = classify(text, std::nullopt);
  if (!failure) return assistantLine(script.text("offtopic"));
  std::string content = fillText(script.text("matched"), failure->title);
  if (failure->danger) content += " " + fillText(script.text("danger"), *failure->danger);
  if (!failure->selfHelp.empty()) content += "\n" + script.text("advice") + joinSteps(failure->selfHelp);
  content += "\n" + script.text("offer");
  std::vector<ChatAction> actions{{"create", script.text("action.create"), failure->code}};
  if (failure->checklist) actions.push_back({"checklist", script.text("action.checklist"), failure->code});
  actions.push_back({"safety", script.text("action.safety"), failure->code});
  return assistantLine(content, actions);
}

ChatLine Assistant::replyTo(const ChatAction& action) const {
  const AssistantScript& script = reference_.script();
  std::vector<ChatAction> create{{"create", script.text("action.create"), action.failureCode}};
  if (action.kind == "safety") return assistantLine(script.text("safety"), create);
  if (action.kind == "checklist") {
    const FailureType* failure = action.failureCode ? reference_.failure(*action.failureCode) : nullptr;
    const Checklist* checklist = failure && failure->checklist ? reference_.checklist(*failure->checklist) : nullptr;
    if (!checklist) return assistantLine(script.text("checklist.none"), create);
    return assistantLine(checklist->title + ":" + joinSteps(checklist->steps), create);
  }
  return assistantLine(script.text("unknownAction"));
}

}  // namespace velmora::standin
