#include "empresadetalhe.h"
