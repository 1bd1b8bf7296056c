/*
 * Maps a charset name to a Windows code page by a linear, case-insensitive scan of a fixed name
 * table, after first checking a prefix rule for UTF-32 names. The XML decoding calls it only when
 * a declared or detected encoding name is non-empty, and passes the result to MultiByteToWideChar.
 * When that page cannot convert, the decoding falls back to UTF-8 detection and then to the system
 * code page.
 */
#include "text/Charset.h"

#include "text/AsciiText.h"


namespace {

// One row of the table, holding a single alias and its code page; many rows share one page. Rows
// are searched in order, and the first name that matches wins.
struct CharsetName {
    // Null-terminated literal, turned into a wstring_view (its length measured) for each
    // comparison. Only ASCII letters fold, so punctuation must match exactly: "iso-8859-1" and
    // "iso_8859-1" need separate rows.
    const wchar_t* name;
    // Handed on unchanged. No row holds CP_ACP, so a CP_ACP result always means no row matched.
    // Rows also map UTF-16 names to 1200 and 1201, which DecodeEightBit cannot use for 8-bit
    // conversion and reports as unusable.
    UINT codePage;
};

// IANA charset names and their usual aliases with the Windows code page identifiers for them.
constexpr CharsetName kCharsets[] = {
    {L"utf-8", 65001}, {L"utf8", 65001}, {L"unicode-1-1-utf-8", 65001}, {L"unicode-2-0-utf-8", 65001},
    {L"x-unicode20utf8", 65001},
    {L"utf-7", 65000}, {L"unicode-1-1-utf-7", 65000}, {L"unicode-2-0-utf-7", 65000}, {L"x-unicode20utf7", 65000},
    {L"csunicode11utf7", 65000},
    {L"utf-16", 1200}, {L"utf-16le", 1200}, {L"unicode", 1200}, {L"ucs-2", 1200}, {L"iso-10646-ucs-2", 1200},
    {L"csunicode", 1200},
    {L"utf-16be", 1201}, {L"unicodefffe", 1201},
    {L"us-ascii", 20127}, {L"ascii", 20127}, {L"us", 20127}, {L"iso646-us", 20127}, {L"iso_646.irv:1991", 20127},
    {L"ansi_x3.4-1968", 20127}, {L"ansi_x3.4-1986", 20127}, {L"cp367", 20127}, {L"ibm367", 20127},
    {L"csascii", 20127}, {L"iso-ir-6", 20127},
    {L"iso-8859-1", 28591}, {L"iso8859-1", 28591}, {L"iso_8859-1", 28591}, {L"iso_8859-1:1987", 28591},
    {L"latin1", 28591}, {L"l1", 28591}, {L"cp819", 28591}, {L"ibm819", 28591}, {L"csisolatin1", 28591},
    {L"iso-ir-100", 28591},
    {L"windows-1252", 1252}, {L"cp1252", 1252}, {L"x-ansi", 1252},
    {L"iso-8859-2", 28592}, {L"iso8859-2", 28592}, {L"iso_8859-2", 28592}, {L"iso_8859-2:1987", 28592},
    {L"latin2", 28592}, {L"l2", 28592}, {L"csisolatin2", 28592}, {L"iso-ir-101", 28592},
    {L"windows-1250", 1250}, {L"cp1250", 1250}, {L"x-cp1250", 1250},
    {L"iso-8859-3", 28593}, {L"iso_8859-3", 28593}, {L"iso_8859-3:1988", 28593}, {L"latin3", 28593}, {L"l3", 28593},
    {L"csisolatin3", 28593}, {L"iso-ir-109", 28593},
    {L"iso-8859-4", 28594}, {L"iso_8859-4", 28594}, {L"iso_8859-4:1988", 28594}, {L"latin4", 28594}, {L"l4", 28594},
    {L"csisolatin4", 28594}, {L"iso-ir-110", 28594},
    {L"iso-8859-5", 28595}, {L"iso_8859-5", 28595}, {L"iso_8859-5:1988", 28595}, {L"cyrillic", 28595},
    {L"csisolatincyrillic", 28595}, {L"iso-ir-144", 28595},
    {L"windows-1251", 1251}, {L"cp1251", 1251}, {L"x-cp1251", 1251},
    {L"koi8-r", 20866}, {L"koi8r", 20866}, {L"koi", 20866}, {L"koi8", 20866}, {L"cskoi8r", 20866},
    {L"koi8-u", 21866}, {L"koi8-ru", 21866},
    {L"cp866", 866}, {L"ibm866", 866}, {L"csibm866", 866},
    {L"iso-8859-6", 28596}, {L"iso_8859-6", 28596}, {L"iso_8859-6:1987", 28596}, {L"arabic", 28596},
    {L"csisolatinarabic", 28596}, {L"ecma-114", 28596}, {L"iso-ir-127", 28596},
    {L"asmo-708", 708},
    {L"windows-1256", 1256}, {L"cp1256", 1256},
    {L"dos-720", 720},
    {L"iso-8859-7", 28597}, {L"iso_8859-7", 28597}, {L"iso_8859-7:1987", 28597}, {L"greek", 28597},
    {L"greek8", 28597}, {L"csisolatingreek", 28597}, {L"ecma-118", 28597}, {L"elot_928", 28597},
    {L"iso-ir-126", 28597},
    {L"windows-1253", 1253}, {L"cp1253", 1253},
    {L"iso-8859-8", 28598}, {L"iso_8859-8", 28598}, {L"iso_8859-8:1988", 28598}, {L"hebrew", 28598},
    {L"csisolatinhebrew", 28598}, {L"iso-ir-138", 28598}, {L"visual", 28598},
    {L"iso-8859-8-i", 38598}, {L"logical", 38598},
    {L"windows-1255", 1255}, {L"cp1255", 1255},
    {L"dos-862", 862}, {L"ibm862", 862}, {L"cp862", 862},
    {L"iso-8859-9", 28599}, {L"iso_8859-9", 28599}, {L"iso_8859-9:1989", 28599}, {L"latin5", 28599}, {L"l5", 28599},
    {L"csisolatin5", 28599}, {L"iso-ir-148", 28599},
    {L"windows-1254", 1254}, {L"cp1254", 1254},
    {L"iso-8859-13", 28603},
    {L"windows-1257", 1257}, {L"cp1257", 1257},
    {L"iso-8859-15", 28605}, {L"iso_8859-15", 28605}, {L"latin-9", 28605}, {L"latin9", 28605}, {L"l9", 28605},
    {L"windows-1258", 1258}, {L"cp1258", 1258},
    {L"windows-874", 874}, {L"dos-874", 874}, {L"tis-620", 874}, {L"iso-8859-11", 874},
    {L"shift_jis", 932}, {L"shift-jis", 932}, {L"sjis", 932}, {L"ms_kanji", 932}, {L"csshiftjis", 932},
    {L"x-sjis", 932}, {L"x-ms-cp932", 932}, {L"windows-31j", 932}, {L"cswindows31j", 932}, {L"cp932", 932},
    {L"euc-jp", 51932}, {L"x-euc-jp", 51932}, {L"x-euc", 51932}, {L"cseucpkdfmtjapanese", 51932},
    {L"extended_unix_code_packed_format_for_japanese", 51932},
    {L"iso-2022-jp", 50220},
    {L"csiso2022jp", 50221},
    {L"gb2312", 936}, {L"gbk", 936}, {L"chinese", 936}, {L"csgb2312", 936}, {L"csiso58gb231280", 936},
    {L"gb_2312-80", 936}, {L"iso-ir-58", 936}, {L"x-gbk", 936}, {L"cp936", 936}, {L"ms936", 936},
    {L"windows-936", 936}, {L"euc-cn", 936}, {L"x-euc-cn", 936},
    {L"gb18030", 54936},
    {L"hz-gb-2312", 52936},
    {L"x-cp50227", 50227},
    {L"big5", 950}, {L"big5-hkscs", 950}, {L"cn-big5", 950}, {L"csbig5", 950}, {L"x-x-big5", 950}, {L"cp950", 950},
    {L"windows-950", 950},
    {L"euc-kr", 949}, {L"cseuckr", 949}, {L"ks_c_5601-1987", 949}, {L"ks_c_5601", 949}, {L"ks_c_5601-1989", 949},
    {L"ks_c_5601_1987", 949}, {L"ksc5601", 949}, {L"ksc_5601", 949}, {L"korean", 949}, {L"csksc56011987", 949},
    {L"iso-ir-149", 949}, {L"cp949", 949}, {L"windows-949", 949},
    {L"iso-2022-kr", 50225}, {L"csiso2022kr", 50225},
    {L"johab", 1361},
    {L"ibm437", 437}, {L"cp437", 437}, {L"437", 437}, {L"cspc8codepage437", 437},
    {L"ibm737", 737},
    {L"ibm775", 775},
    {L"ibm850", 850}, {L"cp850", 850},
    {L"ibm852", 852}, {L"cp852", 852},
    {L"ibm855", 855}, {L"cp855", 855},
    {L"ibm857", 857}, {L"cp857", 857},
    {L"ibm00858", 858},
    {L"ibm860", 860}, {L"cp860", 860},
    {L"ibm861", 861}, {L"cp861", 861},
    {L"ibm863", 863}, {L"cp863", 863},
    {L"ibm864", 864}, {L"cp864", 864},
    {L"ibm865", 865}, {L"cp865", 865},
    {L"ibm869", 869}, {L"cp869", 869},
    {L"ibm037", 37}, {L"cp037", 37}, {L"ebcdic-cp-us", 37}, {L"ebcdic-cp-ca", 37}, {L"ebcdic-cp-wt", 37},
    {L"ebcdic-cp-nl", 37}, {L"csibm037", 37},
    {L"ibm500", 500}, {L"cp500", 500}, {L"ebcdic-cp-be", 500}, {L"ebcdic-cp-ch", 500}, {L"csibm500", 500},
    {L"ibm273", 20273}, {L"cp273", 20273},
    {L"macintosh", 10000}, {L"mac", 10000}, {L"csmacintosh", 10000},
    {L"x-mac-japanese", 10001},
    {L"x-mac-chinesetrad", 10002},
    {L"x-mac-korean", 10003},
    {L"x-mac-arabic", 10004},
    {L"x-mac-hebrew", 10005},
    {L"x-mac-greek", 10006},
    {L"x-mac-cyrillic", 10007},
    {L"x-mac-chinesesimp", 10008},
    {L"x-mac-ce", 10029},
};

}  // namespace

// The name is taken as found, without trimming. " utf-8" or "utf-8 " matches no row and yields
// CP_ACP, as does an empty name. Example: "Shift_JIS" folds to "shift_jis" and returns 932 from
// its row.
UINT CodePageForCharset(std::wstring_view name) {
    // Checked before the table, so any name starting with utf-32 in any case returns 65005 without
    // reaching the scan. Examples are "UTF-32LE", "utf-32be" or plain "utf-32".
    if (StartsWithIgnoringAsciiCase(name, L"utf-32")) return 65005;
    // EqualsIgnoringAsciiCase compares lengths first, so most rows are rejected without looking at
    // characters.
    for (const CharsetName& entry : kCharsets)
        if (EqualsIgnoringAsciiCase(name, entry.name)) return entry.codePage;
    // An unknown name falls back to the system 8-bit code page instead of failing.
    return CP_ACP;
}
