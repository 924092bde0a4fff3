/*
 * Defines the single program-wide OptionValues object that the Settings declaration refers to.
 */
#include "settings/option_values.h"

OptionValues Settings;
