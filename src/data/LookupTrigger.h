// What started a lookup of master data from a box: its ellipsis button (or F12), or the person
// leaving the box for another control.
#pragma once

enum class LookupTrigger { Button, FocusLeft };
