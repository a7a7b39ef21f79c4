#include "sendmail.h"
