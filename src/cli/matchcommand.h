#pragma once

#include <QStringList>

// tamrik-cli match GENOTYPE [--lang de|en]: the name of the colour a genotype gets.
class CMatchCommand {
public:
    int Run(const QStringList& arguments);
};
