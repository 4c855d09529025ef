/*
 * Stores the answer for one class key, growing the table as needed. With 2 entries and key 5 it
 * grows to 6, and entries 2 to 4 stay Unknown until asked about.
 */
#include "engine/core/ComponentKind.h"

namespace tv {

bool ComponentKind::Learn(uint32_t key, bool is) const {
    if (key >= kinship_.size()) kinship_.resize(key + 1, Kinship::Unknown);
    kinship_[key] = is ? Kinship::Yes : Kinship::No;
    return is;
}

}  // namespace tv
