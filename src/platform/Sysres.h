#pragma once
// The two resource figures of the main window's status line, in percent.
#include <QByteArray>
#include <optional>

namespace vz {

// "System resources": the share of physical memory still available
// (MemAvailable of MemTotal in /proc/meminfo). Empty when the system does not say.
std::optional<int> FreeSystemResources();

// "User resources": this process's file-descriptor headroom, the share of its
// open-file limit (RLIMIT_NOFILE) not yet in use. Every window, file and socket the
// program holds uses descriptors, so this falls as the program runs out of room.
// Empty when the system does not say.
std::optional<int> FreeUserResources();

// MemAvailable / MemTotal of a /proc/meminfo text, in whole percent.
std::optional<int> MemAvailablePercent(const QByteArray& meminfo);

// The headroom of used descriptors against limit, in whole percent.
std::optional<int> HeadroomPercent(long long used, long long limit);

} // namespace vz
