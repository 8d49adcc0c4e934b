#pragma once

#include <string>

#include "runtime/scene/singleton.h"

// Records of the QD edition that are sent once. A failure leaves a line in the text log, and nobody else is told.
namespace orvale {

// Which content was played in self-study.
class SelfModeHistoryUpdate : public Component {
public:
    // Sends nothing when there is neither a category nor a content.
    static Routine UpdateHistory(std::string account, std::string no, std::string category, std::string content);
};

// Has the cloud work out the trainee's progress in the chosen pack.
class ProgressUpdate : public Singleton<ProgressUpdate> {
public:
    // The request names whoever is signed in; `account` only goes into the debug log.
    static Routine StatusUpdate(std::string account, std::string no);
};

}  // namespace orvale
