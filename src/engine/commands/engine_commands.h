#pragma once

namespace orvale::inline BV::inline Tessaryn {

class CommandFactory;

// Every family of commands that the engine itself carries out.
void RegisterEngineCommands(CommandFactory& factory);

void RegisterFlowCommands(CommandFactory& factory);
void RegisterSceneCommands(CommandFactory& factory);
void RegisterStateCommands(CommandFactory& factory);
void RegisterUICommands(CommandFactory& factory);
void RegisterGraphicCommands(CommandFactory& factory);
void RegisterModelCommands(CommandFactory& factory);
void RegisterTransformCommands(CommandFactory& factory);
void RegisterSoundCommands(CommandFactory& factory);
void RegisterAnswerCommands(CommandFactory& factory);

}  // namespace orvale::inline BV::inline Tessaryn
