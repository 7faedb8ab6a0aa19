/*
 * Holds the one shared service table, built on first use.
 */
#include "platform/services/Services.hpp"

namespace platform {

Services& Services::Global() {
    static Services services;
    return services;
}

} // namespace platform
