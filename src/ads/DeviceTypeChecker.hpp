#pragma once
// DeviceTypeChecker: phone or tablet, from the screen's pixels and density. A phone has a
// long screen (the longer side at least twice the shorter, in whole quotients) or a small
// one (a diagonal of at most 6.5 inches).

enum class ENUM_Device_Type { Tablet = 0, Phone = 1, other = 2 };

class DeviceTypeChecker {
  public:
    // The running screen (platform::Screen).
    static ENUM_Device_Type GetDeviceType();
    // A screen of `width` x `height` pixels at `dpi` dots per inch (dpi > 0).
    static ENUM_Device_Type GetDeviceType(int width, int height, float dpi);
    static constexpr float PhoneDiagonalInches = 6.5f;
};
