#pragma once
#include <string>

// The one way the game reports play statistics. A once-only event is sent the
// first time ever on the installation, remembered by a mark in the settings.
class UMengStatistics {
public:
    // Always once: marked under the name.
    static void sendGuideStatistics(std::string name);
    // Once: marked under name + label.
    static void sendEventStatistics(std::string name, std::string label, bool once);
    // Once: marked under the name alone, so only the first label ever counts.
    static void sendEventStatisticsByType(std::string name, std::string label, bool once);
    // Once: marked under name + key + value.
    static void sendDicEventStatistics(std::string name, std::string key, std::string value, bool once);
    static void sendGetCurrencyStatistics(std::string name, int amount, int source);
    static void sendCostCurrencyStatistics(std::string item, int amount);
};
