/*
 * Sorts a screen into phone or tablet by shape first, then by diagonal.
 */
#include "ads/DeviceTypeChecker.hpp"

#include "platform/runtime/Screen.hpp"

#include <algorithm>
#include <cmath>

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    return GetDeviceType(platform::Screen::Width(), platform::Screen::Height(), platform::Screen::Dpi());
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(int width, int height, float dpi) {
    // At least 1, so a zero-sized screen can't divide by zero.
    const int longer = std::max(width, height), shorter = std::max(1, std::min(width, height));
    // Integer division: 2400 x 1080 gives 2, a phone; 1920 x 1080 gives 1 and goes on to the
    // diagonal.
    if (longer / shorter > 1) return ENUM_Device_Type::Phone;
    const float inches = std::hypot(width / dpi, height / dpi);
    return inches <= PhoneDiagonalInches ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}
