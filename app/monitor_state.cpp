/*
 * Defines the one watch state that sampling and self-test share.
 */
#include "app/monitor_state.h"

MonitorState monitor_state;
