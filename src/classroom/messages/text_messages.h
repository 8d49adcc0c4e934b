#pragma once

#include <functional>
#include <map>
#include <string>

#include "classroom/messages/messanger.h"

// The shapes that most messages have. An absent text is handed on as an empty one.
namespace orvale::inline Brookvane::inline Network {

using Action = std::function<void()>;
using TextAction = std::function<void(const std::string& text)>;
using SenderAction = std::function<void(int connectionId, const std::string& text)>;

// An action that nobody has installed is skipped.
template <class... Parameters, class... Arguments>
void RunIfSet(const std::function<void(Parameters...)>& action, Arguments&&... arguments) {
    if (action) action(std::forward<Arguments>(arguments)...);
}

// The host's text, handed to one action on the trainee.
template <MsgType code>
class TextCommand : public ServerMessanger<StringPayload> {
public:
    TextCommand() : ServerMessanger(code) {}

    void Send(const StringPayload& msg, int connectionId) { Send(connectionId, msg); }
    void Entry(TextAction action) { response = std::move(action); }
    // As if the host had sent it.
    void Respond(const std::string& text) const { RunIfSet(response, text); }

protected:
    void OnReceive(int /*connectionId*/, const StringPayload& msg) override { Respond(msg.ToText()); }

private:
    using ServerMessanger::Send;

    TextAction response;
};

// A text of either direction, handed to one action with the connection that it came over.
template <class Messanger>
class SenderTextReceiver : public Messanger {
public:
    using Messanger::Messanger;

    void Entry(SenderAction value) { action = std::move(value); }

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override {
        RunIfSet(action, connectionId, msg.ToText());
    }

private:
    SenderAction action;
};

// A trainee's text, handed to one action on the host.
template <MsgType code>
class TextReport : public SenderTextReceiver<ClientMessanger<StringPayload>> {
public:
    TextReport() : SenderTextReceiver<ClientMessanger<StringPayload>>(code) {}
};

// A trainee's text that the host receives and does nothing with.
template <MsgType code>
class UnreadReport : public ClientMessanger<StringPayload> {
public:
    UnreadReport() : ClientMessanger(code) {}

    // The action never runs. NetworkMessageHandler is the way to see these texts.
    void Entry(const SenderAction& /*action*/) const {}
};

// The text last received from each connection.
using TextTable = std::map<int, std::string>;

inline bool Holds(const TextTable& table, int connectionId, std::string_view text) {
    const auto entry = table.find(connectionId);
    return entry != table.end() && entry->second == text;
}

}  // namespace orvale::inline Brookvane::inline Network
