/*
 * Gathers the engine's command families into one factory. A later registration of the same key
 * replaces the earlier one, so the order of calls would settle a clash.
 */
#include "engine/commands/engine_commands.h"

namespace orvale::inline BV::inline Tessaryn {

void RegisterEngineCommands(CommandFactory& factory) {
    RegisterFlowCommands(factory);
    RegisterSceneCommands(factory);
    RegisterStateCommands(factory);
    RegisterUICommands(factory);
    RegisterGraphicCommands(factory);
    RegisterModelCommands(factory);
    RegisterTransformCommands(factory);
    RegisterSoundCommands(factory);
    RegisterAnswerCommands(factory);
}

}  // namespace orvale::inline BV::inline Tessaryn
