// Whether an entry dialog adds a new record or revises the list's current one.
#pragma once

enum class EntryMode { Add, Revise };
