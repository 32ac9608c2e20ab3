/*
 * Ties a click on the Button beside the component to a web page. Awake subscribes a handler, the
 * handler turns link into an address through AddressOf, and the application service opens it.
 */
#include "look/LinkButtonScript.h"

#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "look/Links.h"

namespace tumblewick {

void LinkButtonScript::Awake() {
    // The handler reads link when clicked, so a later change to it counts. It captures this, so
    // OnDestroy must unsubscribe under the same key before the component goes.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe([this] { Open(link); }, this);
    else
        engine::Log::Error("LinkButtonScript on " + gameObject().name() + ": no Button beside it");
}

void LinkButtonScript::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Unsubscribe(this);
}

const std::string& LinkButtonScript::AddressOf(LinkTarget target) {
    const Links& links = Links::Get();
    switch (target) {
        case LinkTarget::Discord:
            return links.community;
        case LinkTarget::Website:
            return links.website;
        case LinkTarget::Twitch:
            return links.channel;
        case LinkTarget::TutorialVideo:
            return links.tutorialVideo;
        case LinkTarget::TMI:
            return links.chatToken;
    }
    // Reached only by a value outside the enumerators.
    return links.website;
}

void LinkButtonScript::Open(LinkTarget target) {
    engine().Service<engine::Application>().OpenUrl(AddressOf(target));
}

}  // namespace tumblewick
