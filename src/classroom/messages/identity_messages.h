#pragma once

#include <vector>

#include "classroom/messages/text_messages.h"

// The names by which the trainer and the trainees know each other.
namespace orvale::inline Brookvane::inline Network {

// A text of the host's that the trainee keeps. It travels over the LAN only.
class AddressNameMessanger : public ServerMessanger<StringPayload> {
public:
    AddressNameMessanger() : ServerMessanger(MsgType::AddressName) {}

    void Send(std::string name, int connectionId) { Send(connectionId, std::move(name)); }

    std::string AddressName;
    Event<const std::string&> onValueChanged;

protected:
    void Send(int connectionId, const StringPayload& msg) override;
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

class PackageNameMessanger : public ClientMessanger<StringPayload> {
public:
    PackageNameMessanger() : ClientMessanger(MsgType::PackageName) {}

    // This application's package identifier.
    void Send() const;

    std::vector<int> GetConnectionIds() const;
    // Empty for a connection that has named none.
    std::string GetPackageName(int connectionId) const;

    // With the id of the connection that named its package or went away.
    Event<int> onValueChanged;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
    void Forget(int connectionId);

private:
    TextTable pairs;
};

// Over the LAN, it forgets a connection that ends.
class PackageNameMessangerBehaviour : public MessangerBehaviour<PackageNameMessanger> {
protected:
    void OnCreate() override;
};

// A connection's first name puts it into the user list; a later one changes `values` alone.
class UserNameMessanger : public ClientMessanger<StringPayload> {
public:
    UserNameMessanger() : ClientMessanger(MsgType::UserName) {}

    TextTable values;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

// On the host it forgets who leaves the user list; on a trainee it names the device after a reconnection.
class UserNameMessangerBehaviour : public MessangerBehaviour<UserNameMessanger> {
protected:
    void OnCreate() override;
};

// Announces the device name whenever it is shown while the link is up.
class UserNameSender : public Component {
public:
    static void Send();

protected:
    void OnShown() override { Send(); }
};

using AddressNameMessangerBehavior = MessangerBehaviour<AddressNameMessanger>;

}  // namespace orvale::inline Brookvane::inline Network
