#pragma once
// BundleIdList: what the more-apps page shows: the addresses of the maker's other games and
// the ones only shown, not opened. The page package reads it; the last one made is the one.

#include <mutex>
#include <string>
#include <vector>

class BundleIdList {
  public:
    static inline BundleIdList* instance = nullptr;
    std::mutex locker;
    std::mutex moreAppLocker;
    std::vector<std::string> urls;
    std::vector<std::string> onlyOnDisplay;

    BundleIdList() { instance = this; }
    ~BundleIdList() {
        if (instance == this) instance = nullptr;
    }
    BundleIdList(const BundleIdList&) = delete;
    BundleIdList& operator=(const BundleIdList&) = delete;
};
