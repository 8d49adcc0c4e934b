/*
 * Builds the input selection and the input scene, both on the viewer's rig. The input scene
 * depends on a ClientMessangerFunction made beforehand, and adds the connector and the connection
 * check only on a device that is not the server.
 */
#include "app/scenes/backdrop.h"
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "classroom/executor/client_messanger_function.h"
#include "classroom/network_utility.h"
#include "classroom/room/client_connector.h"
#include "frontend/connect_check.h"
#include "frontend/debug/debug_panel.h"
#include "frontend/rig/client_controller_ref.h"
#include "frontend/scene/input_scene_initialize.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/scene/input_scene_select.h"

namespace orvale {
namespace {

void AddClientControllerRef() {
    auto& references = Node::Create("ClientControllerRef").Add<ClientControllerRef>();
    // Must already exist, on a node with a parent: vrCommon is taken from there.
    ClientMessangerFunction& executor = *ClientMessangerFunction::Instance();
    references.clientMessageFunction = executor;
    references.vrCommon = executor.GetNode().Parent();
}

}  // namespace

void BuildInputSelectScene() {
    AddRig();
    Node::Create("InputSceneSelect").Add<InputSceneSelect>();
}

void BuildInputScene() {
    AddRig();
    AddBackdrop();
    AddClientControllerRef();
    // The controller comes here only to sign in.
    if (!NetworkUtility::IsServer()) {
        ClientConnectorSelector::Create();
        // Added only when there is no instance yet, so that building this scene again does not
        // make a second one.
        if (!ConnectCheck::Instance()) Node::Create("ConnectCheck").Add<ConnectCheck>();
    }
    Node::Create("InputSceneManager").Add<InputSceneManager>(AddThemableSky("BG_Sphere"));
    Node::Create("InputSceneInitialize").Add<InputSceneInitialize>();
    AddDebugPanel();
}

}  // namespace orvale
