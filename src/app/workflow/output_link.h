#pragma once
// What the other controllers may ask of the output (step 6) and of the acquisition.

#include "object_text.h"

namespace tramoline {

class OutputLink {
public:
    virtual ~OutputLink() = default;
    // Assembles the object and enters step 6.
    virtual void FinishOutput() = 0;
};

class AcquisitionLink {
public:
    virtual ~AcquisitionLink() = default;
    virtual AcquisitionResult AcquireObject(bool keepValues) = 0;
    virtual void ShowRefusal(const AcquisitionResult& result) = 0;
};

}  // namespace tramoline
