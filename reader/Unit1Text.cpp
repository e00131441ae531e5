/*
 * Unpacks the compiled-in form description, throwing unless it comes to exactly Unit1_dfm_size
 * bytes.
 */
#include "Unit1.h"

#include "Inflate.h"

std::string Unit1Description()
{
    std::string description;
    if (!Inflate::Raw(Unit1_dfm, Unit1_dfm_packed_size, Unit1_dfm_size, description))
        throw vcl::Exception("Unit1.dfm: the form description compiled into this program is damaged");
    return description;
}
