#pragma once
// Working-state fields that only the extras subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct ExtrasState {};

}  // namespace tramoline
