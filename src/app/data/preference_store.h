#pragma once

// The preferences file: every preference of PreferenceVariables and of the data module's
// components, kept in the data module's store. It sits above both the data module and the
// preference variables, which know nothing of the file.

class GeneralDM;

// Read every stored preference from the section "Defaults" of the data module's store into its
// holder, and write them all back in the same order of keys. A number the program cannot honour
// is brought into its range on reading (the ranges stand in the table of preferences); a file
// that cannot be read is reported through the data module's warnings and left as it is.
void loadPreferences(GeneralDM& dm);
// False when the file could not be written (the previous file is then left as it was); the
// store's lastError says why.
bool savePreferences(GeneralDM& dm);
