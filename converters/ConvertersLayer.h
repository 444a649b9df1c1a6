#pragma once

// Registers the converters of older data-file formats with the data-file
// classes that ask for them. Called once while the program starts.
void RegisterConvertersLayer();
