/*
 * Keeps each table order as blank-separated text that is split on the first call and then handed
 * out by reference to the same list. The full export order contains the data order, so a change to
 * the data tables reaches both.
 */
#include "utilities/VNXTools/TableOrder.h"

namespace vnxtools {

namespace {

// Splits at every single blank and keeps empty parts: "a b" gives two names, but two blanks in a
// row give an empty name between them. Adjoining literals therefore need exactly one blank where
// they meet, here at the end of each line but the last.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '));
}

} // namespace

const QStringList& dataTableOrder()
{
    // A new detail table goes behind its master, for example behind dggeol, dpgeol, mine, prodmain
    // or resmain.
    static const QStringList order = names(
        "refmain authors filsrc mapsrc newsrc papsrc refx repsrc svolsrc symsrc volsrc "
        "dggeol dgagets dgaltsig dgcfeat dgcom dgcomment dgctry dgctryrx dgdeptyp dgdigitized dggeosig dghostnm "
        "dghostrx dgignrx dgmetsig dgminstl dgmnrlgy dgname dgnts dgprogress dgradage dgref dgsample dgshape "
        "dgstatus dgtecset dgtstruc dgxlink dgclith dgcproto dghform dghlith dghproto dghstrat dghstruc dgrefx "
        "dgrform dgrlith dgsdim dgsmpgrade dgsmpwgt "
        "dpgeol dpagets dpaltsig dpcfeat dpcom dpcomment dpctry dpctryrx dpdeptyp dpdigitized dpgeosig dphostrx "
        "dpignrx dpmetsig dpminstl dpmnrlgy dpname dpnts dpprogress dpradage dpref dpsample dpshape dpstatus "
        "dptecset dptstruc dpxlink dpclith dpcproto dphform dphlith dphproto dphstrat dphstruc dprefx dprform "
        "dprlith dpsdim dpsmpgrade dpsmpwgt "
        "mine mineoper mineowner minerefx prodmain prodgrad prodrefx prodwgt resmain rescut resgrade resrefx reswgt "
        "dgaltmin dgcftmin dgmetmin dpaltmin dpcftmin dpdg dpmetmin dpmine proddg proddp prodmine resdg resdp "
        "resmine resadded2 resinres");
    return order;
}

const QStringList& builtInExportOrder()
{
    // The call to dataTableOrder() builds that list if it does not exist yet, so it does not
    // matter which of the two orders is asked for first.
    static const QStringList order =
        names("dbversion entities links tabledoc tabpages unitcvsn lookup columndoc activity agetsma altcat anmethod "
              "appliesto category cfeat commodity component compstage concentrat contctry ctryhost ctryrock datatype "
              "datum dbcode depclan depstat deptype dfregime dgstat dimcat dimunits dshape EPSG_Canada estsize "
              "farunits formatos formatsw genlith grdunits hdepset hform hostrock howloc hseries hstruc journal "
              "lithcomp mdepset medium metgrade method metsig mineral minstyl mseries nametype newsname ntsmaps "
              "objdated objloc product proglevel protolth provstate realm rescat response rform rigneous samptype "
              "settingof sigtype sourcerock srctp stratlevel tecqual tectobj tonunits tstruc wgtunits whatdated who "
              "yearsum")
        + dataTableOrder()
        + names("tk_recordcount dg_summary dp_summary compworldau2004 compcanadaau2004");
    return order;
}

} // namespace vnxtools
