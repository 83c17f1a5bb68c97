// The header fields of a UDS-1992 signal file, in file order: one row per field with
// record, code, accessor stem, kind, width and offset within its record (bytes), and default.
// Every user of the header (the value class, the file reader and writer, the header views) walks
// this one list.
#pragma once

// X(record, CODE, Stem, KIND, width, offset, default)
#define TQ_UDS_FIELDS(X) \
    X(1, FILEVER, Filever, TEXT, 12, 0, "UDS-1992") \
    X(1, NCHAN, Nchan, INT, 4, 12, 1) \
    X(1, FILEFORM, Fileform, TEXT, 10, 16, "X-Y") \
    X(1, NUMFORM, Numform, TEXT, 5, 26, "") \
    X(1, DIMSYS, Dimsys, TEXT, 3, 31, "MET") \
    X(1, TSTSRC, Tstsrc, TEXT, 15, 34, "USER DATA") \
    X(1, TSTNO, Tstno, INT, 4, 49, 0) \
    X(1, TSTNAM, Tstnam, TEXT, 12, 53, "0") \
    X(1, TITLE, Title, TEXT, 70, 65, "") \
    X(1, TSTPRF, Tstprf, TEXT, 25, 135, "OTHER") \
    X(1, TSTREF, Tstref, TEXT, 10, 160, "") \
    X(1, TSTCFN, Tstcfn, TEXT, 3, 170, "OTH") \
    X(1, IMPANG, Impang, INT, 4, 173, 0) \
    X(1, CLSSPD, Clsspd, FLOAT, 4, 177, 0.0f) \
    X(1, Vehicle1Number, Vehicle1Number, INT, 4, 181, 0) \
    X(1, Vehicle1ComponentType, Vehicle1ComponentType, TEXT, 2, 185, "") \
    X(1, Vehicle1Description, Vehicle1Description, TEXT, 30, 187, "") \
    X(1, Vehicle1Make, Vehicle1Make, TEXT, 15, 217, "") \
    X(1, Vehicle1Model, Vehicle1Model, TEXT, 25, 232, "") \
    X(1, Vehicle1Year, Vehicle1Year, INT, 4, 257, 0) \
    X(1, Vehicle1BodyType, Vehicle1BodyType, TEXT, 25, 261, "") \
    X(1, Vehicle1EngineType, Vehicle1EngineType, TEXT, 4, 286, "") \
    X(1, Vehicle1Weight, Vehicle1Weight, FLOAT, 4, 290, 0.0f) \
    X(1, Vehicle1Speed, Vehicle1Speed, FLOAT, 4, 294, 0.0f) \
    X(1, Occupant1Type, Occupant1Type, TEXT, 6, 298, "") \
    X(1, Occupant1Age, Occupant1Age, INT, 4, 304, 0) \
    X(1, Occupant1Sex, Occupant1Sex, TEXT, 1, 308, "") \
    X(1, Occupant1Weight, Occupant1Weight, FLOAT, 4, 309, 0.0f) \
    X(1, Occupant1Size, Occupant1Size, TEXT, 2, 313, "") \
    X(1, Occupant1Restraint1, Occupant1Restraint1, TEXT, 20, 315, "NONE") \
    X(1, Occupant1Restraint2, Occupant1Restraint2, TEXT, 20, 335, "NONE") \
    X(1, HIC, Hic, FLOAT, 4, 355, 0.0f) \
    X(1, T1, T1, FLOAT, 4, 359, 0.0f) \
    X(1, T2, T2, FLOAT, 4, 363, 0.0f) \
    X(1, HICDTUP, Hicdtup, FLOAT, 4, 367, 0.0f) \
    X(1, CLIP3M, Clip3m, FLOAT, 4, 371, 0.0f) \
    X(1, CSI, Csi, FLOAT, 4, 375, 0.0f) \
    X(1, AIS, Ais, TEXT, 1, 379, "") \
    X(2, Vehicle2Number, Vehicle2Number, INT, 4, 12, 0) \
    X(2, Vehicle2ComponentType, Vehicle2ComponentType, TEXT, 2, 16, "") \
    X(2, Vehicle2Description, Vehicle2Description, TEXT, 30, 18, "") \
    X(2, Vehicle2Make, Vehicle2Make, TEXT, 15, 48, "") \
    X(2, Vehicle2Model, Vehicle2Model, TEXT, 25, 63, "") \
    X(2, Vehicle2Year, Vehicle2Year, INT, 4, 88, 0) \
    X(2, Vehicle2BodyType, Vehicle2BodyType, TEXT, 25, 92, "") \
    X(2, Vehicle2EngineType, Vehicle2EngineType, TEXT, 4, 117, "") \
    X(2, Vehicle2Weight, Vehicle2Weight, FLOAT, 4, 121, 0.0f) \
    X(2, Vehicle2Speed, Vehicle2Speed, FLOAT, 4, 125, 0.0f) \
    X(2, Occupant2Type, Occupant2Type, TEXT, 6, 129, "") \
    X(2, Occupant2Age, Occupant2Age, INT, 4, 135, 0) \
    X(2, Occupant2Sex, Occupant2Sex, TEXT, 1, 139, "") \
    X(2, Occupant2Weight, Occupant2Weight, FLOAT, 4, 140, 0.0f) \
    X(2, Occupant2Size, Occupant2Size, TEXT, 2, 144, "") \
    X(2, Occupant2Restraint1, Occupant2Restraint1, TEXT, 20, 146, "") \
    X(2, Occupant2Restraint2, Occupant2Restraint2, TEXT, 20, 166, "") \
    X(3, ICHAN, Ichan, INT, 4, 12, 1) \
    X(3, CHANFORM, Chanform, TEXT, 10, 16, "X-Y") \
    X(3, CURNO, Curno, INT, 4, 26, 0) \
    X(3, CURNAM, Curnam, TEXT, 12, 30, "0") \
    X(3, SENATT, Senatt, TEXT, 30, 42, "") \
    X(3, SENLOC, Senloc, TEXT, 2, 72, "") \
    X(3, SENNUM, Sennum, INT, 4, 74, 0) \
    X(3, BANDNO, Bandno, INT, 4, 78, 0) \
    X(3, GAGNO, Gagno, INT, 4, 82, 0) \
    X(3, AXIS, Axis, TEXT, 2, 86, "") \
    X(3, YTYPE, Ytype, TEXT, 20, 88, "") \
    X(3, YUNITS, Yunits, TEXT, 20, 108, "") \
    X(3, XTYPE, Xtype, TEXT, 20, 128, "TIME") \
    X(3, XUNITS, Xunits, TEXT, 20, 148, "SECONDS") \
    X(3, STATUS, Status, TEXT, 20, 168, "COMPUTED") \
    X(3, CURTYP, Curtyp, TEXT, 20, 188, "TIME SERIES") \
    X(3, DESC, Desc, TEXT, 70, 208, "COMPUTED / SIMULATED DATA") \
    X(3, NFP, Nfp, INT, 4, 278, 0) \
    X(3, NLP, Nlp, INT, 4, 282, 0) \
    X(3, DEL, Del, FLOAT, 4, 286, 0.0f) \
    X(3, INIVEL, Inivel, FLOAT, 4, 290, 0.0f) \
    X(3, PREFIL, Prefil, FLOAT, 4, 294, 1650.0f) \
    X(3, FCUT, Fcut, FLOAT, 4, 298, 0.0f) \
    X(3, FCOR, Fcor, FLOAT, 4, 302, 0.0f) \
    X(3, FSTP, Fstp, FLOAT, 4, 306, 0.0f) \
    X(3, SCLFAC, Sclfac, FLOAT, 4, 310, 1.0f) \
    X(3, ID1, Id1, INT, 4, 314, 0) \
    X(3, ID2, Id2, INT, 4, 318, 0) \
    X(3, ID3, Id3, INT, 4, 322, 0) \
    X(3, ID4, Id4, INT, 4, 326, 0) \
    X(3, ID5, Id5, INT, 4, 330, 0) \
    X(3, RD1, Rd1, FLOAT, 4, 334, 0.0f) \
    X(3, RD2, Rd2, FLOAT, 4, 338, 0.0f) \
    X(3, RD3, Rd3, FLOAT, 4, 342, 0.0f) \
    X(3, RD4, Rd4, FLOAT, 4, 346, 0.0f) \
    X(3, RD5, Rd5, FLOAT, 4, 350, 0.0f) \
    X(3, CD1, Cd1, TEXT, 20, 354, "") \
    X(3, CD2, Cd2, TEXT, 70, 374, "")
