// A player who switched vibration off in an earlier session.
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() { hub::SaveData::Vibration(false); }
