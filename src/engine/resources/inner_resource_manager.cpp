#include "engine/resources/inner_resource_manager.h"

namespace orvale::inline BV::inline Tessaryn {

InnerResourceManager& InnerResourceManager::Instance() {
    InnerResourceManager* registered = Singleton::Instance();
    return registered ? *registered : Node::Create("InnerResourceManager").Add<InnerResourceManager>();
}

void InnerResourceManager::OnCreate() {
    GetNode().KeepAcrossScenes();
}

void InnerResourceManager::Initialize() {
    Adopt({});
    // UNWIRED: drop the image items, then UIImageStorage::Initialize
    // UNWIRED: Common::Instance().SE->ClearSound()
}

}  // namespace orvale::inline BV::inline Tessaryn
