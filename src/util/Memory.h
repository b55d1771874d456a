#pragma once

namespace qr {

// Keeps large freed blocks in the heap for the next one. A screen change
// frees and reads pictures of a megabyte or more; by default the C library
// maps each of those afresh and unmaps it when freed, so every picture
// page-faults its way into memory again. Called once at start.
void KeepLargeBlocksInHeap();

}  // namespace qr
