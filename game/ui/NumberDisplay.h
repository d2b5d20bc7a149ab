// Something that shows a whole number (a number drawn with digit pictures), for currency listeners.
#pragma once

namespace vorta
{

// Implemented by widgets the UI manager can hand a currency amount to.
class NumberDisplay
{
public:
    virtual ~NumberDisplay() = default;
    // Shows the number.
    virtual void SetNumber(long long number) = 0;
};

} // namespace vorta
