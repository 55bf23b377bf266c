#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "model/LatLon.h"
#include "model/RequestDto.h"

namespace velmora::ui {

// What screens and the shell ask of the back stack, as intents that name a screen and its
// arguments: only the shell's route table turns them into route text. The shell's navigator
// implements it; a screen gives it to its model as `nav`, and a test gives a recording one.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell's navigator is given to every screen")

public:
    // The screens opened without arguments.
    enum class Screen { Map, Chat, Vehicles, Checklists, Pros };
    Q_ENUM(Screen)

    // Where an opened screen lands on the back stack.
    enum class Place {
        OnTop,     // over the shown screen
        InPlace,   // instead of the shown screen, which goes
        AboveMap,  // right above the map: whatever lay between goes
    };
    Q_ENUM(Place)

    using QObject::QObject;

    Q_INVOKABLE virtual void open(velmora::ui::Navigation::Screen screen) = 0;
    // The requester's view of a request.
    virtual void openRequest(qint64 id, Place place = Place::OnTop) = 0;
    // The helper's view of a request, with the share token a shared link came with.
    virtual void openHelperView(qint64 id, const std::optional<QString>& share = std::nullopt) = 0;
    // Request creation; from the assistant's chat it goes on with what the chat found.
    virtual void openCreate(bool fromChat = false, Place place = Place::OnTop) = 0;
    // The point picker for `purpose` ("here", "home", "pro", "request"), at `point` when there is one.
    virtual void openPicker(const QString& purpose, const std::optional<model::LatLon>& point = std::nullopt) = 0;
    // Pops the shown screen; false, and nothing changes, when it is the last one.
    Q_INVOKABLE virtual bool back() = 0;
    // Back to the newest entry of `screen`, which is shown afresh, as a new entry in its place.
    virtual void backTo(Screen screen) = 0;

    // Where the user's active request is (the hazard button, the map's card): creation while there
    // is none or only a draft, else the view of it that matches the user's role.
    void openOwnRequest(const std::optional<model::RequestDto>& active);
    // The view of request `id` that matches the user's role in it, decided now: the requester's view
    // of their own active request, else the helper's view, which hands a request that turns out to be
    // the user's own over to the requester's view.
    void openByRole(qint64 id, const std::optional<model::RequestDto>& active,
                    const std::optional<QString>& share = std::nullopt);
    static bool requesterViewOf(qint64 id, const std::optional<model::RequestDto>& active);
};

}  // namespace velmora::ui
