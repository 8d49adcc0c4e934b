/*
 * Gives names to components that have no behaviour here, some with references or an interface.
 */
#pragma once

#include "runtime/scene/node.h"

// What only phones and browsers give any work to.
namespace orvale {

class PermissionManager : public Component {
public:
    Ref<Node> defaultObject;
    Ref<Node> permissionDialog;
};

class GyroController : public Component {};
class IndexedDBController : public Component {};
class Web_VRModeActivator : public Component {};
class WebXR_Mode : public Component {};

// Abstract, so a derived class must define all four calls before one can be created.
class SDKStereoRendering : public Component {
public:
    virtual void InitEye() = 0;
    virtual void OnSDKRenderInited() = 0;
    virtual void OnSDKPreRender() = 0;
    virtual void OnSDKPostRender() = 0;
};

}  // namespace orvale
