/*
 * Joins the compiler's date and time macros into one displayable string.
 */
#include "app/build_stamp.h"

#include "res/messages.h"

CString g_strBuildStamp;

CString FormatBuildStamp() {
    CString stamp;
    stamp.Format(kowabi::res::kBuildStampFormat, __DATE__, __TIME__);
    return stamp;
}
