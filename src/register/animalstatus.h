#pragma once

// Whether an animal is in the colony now, as the register records it. Animals that are not
// stay in the pedigree.
enum class AnimalStatus {
    Alive,
    Dead,
    Sold,
    Gone,
};
