#pragma once
#include "platform/data_locations.h"

#include <QString>

// The folder a teacher's change is written to.
struct WritableCollection
{
    // The folder, with a closing separator as DataLocations gives it; empty on failure.
    QString folder;
    // Why there is none, in Italian for the teacher; empty on success.
    QString failure;
};

// Run from a program folder, the words beside the program. Installed, the
// user's own collection, made first as a copy of every ordinary file of the
// collection in use (pictures, recordings, COMPLIMENTI.WAV) and of its lessons,
// so that adding one word never hides the others. A user folder that exists
// without pictures keeps its own files and receives the others. The copy is staged in a hidden sibling
// folder and renamed into place in one step, so the game reads either the
// collection it read before or the whole copy, and a failure (no room, a file
// where the folder should be) leaves the user's folder as it was.
WritableCollection prepareUserCollection(const DataLocations &locations);

// Removes what killed copies into the user's collection left beside it, and
// brings back the lessons a killed rename left aside in it; at every start of
// a program that reads or writes that collection.
void removeStaleUserCopies(const DataLocations &locations);
