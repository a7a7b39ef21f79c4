#include "empresa.h"
