#pragma once

// An animal's sex as the register records it.
enum class Sex {
    Unknown,
    Male,
    Female,
};
