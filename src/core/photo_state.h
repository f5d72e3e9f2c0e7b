#pragma once
// Working-state fields that only the photo subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct PhotoState {};

}  // namespace tramoline
