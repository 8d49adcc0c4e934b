#pragma once

namespace orvale::inline BV::inline Tessaryn {

class CommandFactory;

// "play_movie", and the commands that name a media channel in their first argument.
void RegisterChannelCommands(CommandFactory& factory);

}  // namespace orvale::inline BV::inline Tessaryn
