       IDENTIFICATION DIVISION.                                         APPGM0A6
       PROGRAM-ID.    MAIN.                                             APPGM0A7
       AUTHOR.                 NONE                                     APPGM0A8
           INSTALLATION.       NONE                                     APPGM0A9
           DATE WRITTEN.       .                                        APPGM0AA
           DATE COMPILED.                                               APPGM0AB
       ENVIRONMENT DIVISION.                                            APPGM0AC
       CONFIGURATION SECTION.                                           APPGM0AD
       SPECIAL-NAMES.                                                   APPGM0AE
      * ANSISQL(NO)                                                     GCOPT060
      * COMMLVL(0)                                                      GCOPT060
      * CONTABLE()                                                      GCOPT060
      * DATA(UNKNOWN)                                                   GCOPT060
      * DEBUGTRACE(NO)                                                  GCOPT060
      * ERRDEST()                                                       GCOPT060
      * QUICKWAY(NO)                                                    GCOPT060
      * FOLD(NO)                                                        GCOPT060
      * INEDIT(UNKNOWN)                                                 GCOPT060
      * INITADDWS(NO)                                                   GCOPT060
      * INITRECD(NO)                                                    GCOPT060
      * LINEINFO(YES)                                                   GCOPT060
      * LOG(NO)                                                         GCOPT060
      * MATH(COBOL)                                                     GCOPT060
      * NUMOVFL(NO)                                                     GCOPT060
      * PREPFILE(NO)                                                    GCOPT060
      * SPA(100,,20)                                                    GCOPT060
      * SPZERO(NO)                                                      GCOPT060
      * SYSCODES(NO)                                                    GCOPT060
      * TARGNLS(ENU)                                                    GCOPT060
      * TRACE()                                                         GCOPT060
      * USERID()                                                        GCOPT060
      * VALIDMIX(NO)                                                    GCOPT060
      * WORKDB(UNKNOWN)                                                 GCOPT060
       INPUT-OUTPUT SECTION.                                            APPGM0AF
                                                                        APPGM0B0
       DATA DIVISION.                                                   APPGM0B1
                                                                        APPGM0B2
       WORKING-STORAGE SECTION.                                         APPGM0B3
       01  QYWAPP-PROFILE SYNCHRONIZED.                                 APAPP002
           05  FILLER                  PIC X(8)                         APAPP003
                                       VALUE "UQKRHAPP".                APAPP004
           05  QYWAPP-APPL-NAME        PIC X(8)                         APAPP005
                                       VALUE "MAIN".                    APAPP006
           05  QYWAPP-PGM-VERSION.                                      APAPP007
             10  QYWAPP-GEN-DATE       PIC X(8)                         APAPP008
                                       VALUE "20000303".                APAPP009
             10  QYWAPP-GEN-TIME       PIC X(8)                         APAPP00A
                                       VALUE "09050704".                APAPP00B
           05  QYWAPP-RTS-PTR          USAGE IS POINTER                 APAPP00C
                                       VALUE NULL.                      APAPP00D
           05  QYWAPP-GEN-VERSION      PIC X(16)                        APAPP00E
                                       VALUE SPACES.                    APAPP00F
           05  QYWAPP-COB-SYS          PIC X(8)                         APAPP010
                                       VALUE "ZOR/VS".                  APAPP011
           05  QYWAPP-CALLER-PROFILE   USAGE IS POINTER                 APAPP012
                                       VALUE NULL.                      APAPP013
           05  QYWAPP-QYW-WORDS-PTR    USAGE IS POINTER                 APAPP014
                                       VALUE NULL.                      APAPP015
           05  QYWAPP-CURS-BLK-PTR     USAGE IS POINTER                 APAPP016
                                       VALUE NULL.                      APAPP017
           05  QYWAPP-HQU-SCAN-PTR     USAGE IS POINTER                 APAPP018
                                       VALUE NULL.                      APAPP019
           05  QYWAPP-MSP-IDENT-PTR    USAGE IS POINTER                 APAPP01A
                                       VALUE NULL.                      APAPP01B
           05  QYWAPP-SPA-LEN          PIC S9(9) COMP                   APAPP01C
                                       VALUE +100.                      APAPP01D
           05  QYWAPP-MAX-MSG-LEN      PIC S9(9) COMP                   APAPP01E
                                       VALUE +32767.                    APAPP01F
           05  QYWAPP-WSR-PTR          USAGE IS POINTER                 APAPP020
                                       VALUE NULL.                      APAPP021
           05  QYWAPP-DB-IO-LEN        PIC S9(9) COMP                   APAPP022
                                       VALUE +65535.                    APAPP023
           05  QYWAPP-PARM-VAL-PTR     USAGE IS POINTER                 APAPP024
                                       VALUE NULL.                      APAPP025
           05  QYWAPP-1ST-MAP-PTR      USAGE IS POINTER                 APAPP026
                                       VALUE NULL.                      APAPP027
           05  QYWAPP-PSBNAME          PIC X(8)                         APAPP028
                                       VALUE "MAINPSB".                 APAPP029
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP                   APAPP02A
                                       VALUE +3.                        APAPP02B
           05  QYWAPP-MS-PCB-NO        PIC S9(4) COMP                   APAPP02C
                                       VALUE ZERO.                      APAPP02D
           05  QYWAPP-WK-PCB-NO        PIC S9(4) COMP                   APAPP02E
                                       VALUE +0.                        APAPP02F
           05  QYWAPP-ERRDEST          PIC X(8)                         APAPP030
                                       VALUE SPACES.                    APAPP031
           05  QYWAPP-LOG-ID           PIC X(1)                         APAPP032
                                       VALUE LOW-VALUES.                APAPP033
           05  QYWAPP-MSP-PROGRAM      PIC X(8)                         APAPP034
                                       VALUE "MGRP".                    APAPP035
           05  QYWAPP-MAP-GROUP        PIC X(8)                         APAPP036
                                       VALUE "MGRP".                    APAPP037
           05  QYWAPP-HELP-MAP-GROUP   PIC X(8)                         APAPP038
                                       VALUE SPACES.                    APAPP039
           05  QYWAPP-HELP-PF-KEY      PIC X(2)                         APAPP03A
                                       VALUE "01".                      APAPP03B
           05  QYWAPP-BYPASS-PF-KEYS.                                   APAPP03C
             10  FILLER                PIC X(10)                        APAPP03D
                                       VALUE SPACES.                    APAPP03E
           05  FILLER REDEFINES QYWAPP-BYPASS-PF-KEYS.                  APAPP03F
             10  QYWAPP-BYPASS-PF-KEY  PIC X(2)                         APAPP040
                                       OCCURS 5 TIMES.                  APAPP041
           05  QYWAPP-MSG-FILE-ID      PIC X(4)                         APAPP042
                                       VALUE SPACES.                    APAPP043
           05  QYWAPP-MS-DB-TYPE       PIC X(1)                         APAPP044
                                       VALUE "5".                       APAPP045
           05  QYWAPP-WK-DB-TYPE       PIC X(1)                         APAPP046
                                       VALUE " ".                       APAPP047
           05  QYWAPP-ADF-SPA          PIC X(1)                         APAPP048
                                       VALUE "N".                       APAPP049
           05  QYWAPP-APPL-TYPE        PIC X(1)                         APAPP04A
                                       VALUE "1".                       APAPP04B
           05  QYWAPP-EXECMODE         PIC X(1)                         APAPP04C
                                       VALUE "2".                       APAPP04D
           05  QYWAPP-SCAN-IO-PCB      PIC X(1)                         APAPP04E
                                       VALUE "N".                       APAPP04F
           05  QYWAPP-PF1-12-IS-PF13-24                                 APAPP050
                                        PIC X(1) VALUE "N".             APAPP051
           05  QYWAPP-NLS-CODE         PIC X(3)                         APAPP052
                                       VALUE "ENU".                     APAPP053
           05  QYWAPP-CURRENCY-SYMBOL  PIC X(1)                         APAPP054
                                       VALUE " ".                       APAPP055
           05  QYWAPP-DECIMAL-SYMBOL   PIC X(1)                         APAPP056
                                       VALUE ".".                       APAPP057
           05  QYWAPP-NUM-SEP-SYMBOL   PIC X(1)                         APAPP058
                                       VALUE ",".                       APAPP059
           05  QYWAPP-MATH             PIC X(5)                         APAPP05A
                                       VALUE "COBOL".                   APAPP05B
           05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)                         APAPP05C
                                       VALUE "N".                       APAPP05D
           05  QYWAPP-ENTRY-FUNCTION   PIC X(2)                         APAPP05E
                                       VALUE LOW-VALUES.                APAPP05F
           05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER                 APAPP060
                                       VALUE NULL.                      APAPP061
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP                   APAPP062
                                       VALUE +40.                       APAPP063
           05  FILLER                  PIC X(8)                         APAPP064
                                       VALUE LOW-VALUES.                APAPP065
           05  QYWAPP-FAST-PATH-SW     PIC X(1)                         APAPP066
                                       VALUE "N".                       APAPP067
           05  QYWAPP-RECOVERY-SW      PIC X(1)                         APAPP068
                                       VALUE "N".                       APAPP069
           05  FILLER                  PIC X(1)                         APAPP06A
                                       VALUE LOW-VALUES.                APAPP06B
           05  QYWAPP-QYWDESTP-CHANGED PIC X(1)                         APAPP06C
                                       VALUE "N".                       APAPP06D
           05  QYWAPP-LINK-TYPE        PIC X(1)                         APAPP06E
                                       VALUE "2".                       APAPP06F
           05  QYWAPP-PARM-FORM        PIC X(1)                         APAPP070
                                       VALUE "3".                       APAPP071
           05  QYWAPP-CURS-BLK-CNT     PIC S9(4) COMP                   APAPP072
                                       VALUE +0.                        APAPP073
           05  QYWAPP-TWA-LENGTH       PIC S9(9) COMP                   APAPP074
                                       VALUE +0.                        APAPP075
           05  QYWAPP-TWA-ADDRESS      USAGE IS POINTER                 APAPP076
                                       VALUE NULL.                      APAPP077
           05  QYWAPP-TWA-USER-LENGTH  PIC S9(9) COMP                   APAPP078
                                       VALUE 0.                         APAPP079
           05  QYWAPP-MAX-SSA-LENGTH   PIC S9(9) COMP                   APAPP07A
                                       VALUE +0.                        APAPP07B
           05  QYWAPP-LTB-ARRAY-ADDRESS USAGE IS POINTER                APAPP07C
                                       VALUE NULL.                      APAPP07D
           05  QYWAPP-ENTRY-COMMAREA-PTR                                APAPP07E
                                       USAGE IS POINTER                 APAPP07F
                                       VALUE NULLS.                     APAPP080
           05  FILLER                  PIC X(1)                         APAPP081
                                       VALUE SPACES.                    APAPP082
           05  QYWAPP-NEED-ENDB        PIC X(1)                         APAPP083
                                       VALUE "N".                       APAPP084
           05  QYWAPP-BAD-RESP         PIC X(1)                         APAPP085
                                       VALUE "N".                       APAPP086
           05  FILLER                  PIC X(1)                         APAPP087
                                       VALUE SPACES.                    APAPP088
           05  QYWAPP-SYNC-XFERS-SW    PIC X(1)                         APAPP089
                                       VALUE "N".                       APAPP08A
           05  QYWAPP-SYNC-DXFRS-SW    PIC X(1)                         APAPP08B
                                       VALUE "N".                       APAPP08C
           05  QYWAPP-STATIC-CALLS     PIC X(1)                         APAPP08D
                                       VALUE "N".                       APAPP08E
           05  QYWAPP-INEDIT-UNP-SW    PIC X(1)                         APAPP08F
                                       VALUE "Y".                       APAPP090
           05  QYWAPP-MAX-DB-IOAREA    PIC S9(9) COMP                   APAPP091
                                       VALUE +32767.                    APAPP092
           05  QYWAPP-LAST-MAPBUF-PTR  USAGE IS POINTER                 APAPP093
                                       VALUE NULL.                      APAPP094
           05  QYWAPP-FIRST-MAPBUF-PTR USAGE IS POINTER                 APAPP095
                                       VALUE NULL.                      APAPP096
           05  QYWAPP-ROWS-USED-PTR    USAGE IS POINTER                 APAPP097
                                       VALUE NULL.                      APAPP098
           05  QYWAPP-MAPG-MOD-PTR     USAGE IS POINTER                 APAPP099
                                       VALUE NULL.                      APAPP09A
           05  QYWAPP-HELPG-MOD-PTR    USAGE IS POINTER                 APAPP09B
                                       VALUE NULL.                      APAPP09C
           05  QYWAPP-CURRENT-RSCT-IDX PIC S9(9) COMP                   APAPP09D
                                       VALUE +0.                        APAPP09E
           05  QYWAPP-CURRENT-HELP-MAP PIC X(8)                         APAPP09F
                                       VALUE SPACES.                    APAPP0A0
           05  QYWAPP-QYWDESTP.                                         APAPP0A1
             10  QYWDESTP              PIC X(65)                        APAPP0A2
                                       VALUE SPACES.                    APAPP0A3
           05  QYWAPP-OPEN-NEW-DESTP   PIC X(1)                         APAPP0A4
                                       VALUE "N".                       APAPP0A5
           05  QYWAPP-QYWDESTP-DIFF    PIC X(1)                         APAPP0A6
                                       VALUE "N".                       APAPP0A7
           05  QYWAPP-USES-SQL         PIC X(1)                         APAPP0A8
                                       VALUE "N".                       APAPP0A9
           05  QYWAPP-XFER-MAP         PIC X(8)                         APAPP0AA
                                       VALUE LOW-VALUES.                APAPP0AB
           05  FILLER                  PIC X(4)                         APAPP0AC
                                       VALUE LOW-VALUES.                APAPP0AD
           05  QYWAPP-USE-CURRENCY     PIC X(1)                         APAPP0AE
                                       VALUE "Y".                       APAPP0AF
           05  FILLER                  PIC X(16)                        APAPP0B0
                                       VALUE LOW-VALUES.                APAPP0B1
           COPY UQKRHRTS.                                               APPGM0B5
           COPY UQKEHERR.                                               APPGM0B7
           COPY UQKRHMEM.                                               APPGM0B9
           COPY UQK1HMRB.                                               APPGM0BB
           COPY UQKRHMNE.                                               APPGM0BD
           COPY UQKRHRRB.                                               APPGM0BF
       01  QYWWORDS.                                                    APEZW002
           05  QYWQYW-ID               PIC X(8)                         APEZW003
                                       VALUE "UQKRHQYW".                APEZW003
           05  QYWWORDS-LL             PIC S9(9) COMP                   APEZW004
                                       VALUE +334.                      APEZW004
           05  QYWWORDS-I.                                              APEZW005
             10  QYWAID                PIC X(2)                         APEZW006
                                       VALUE SPACES.                    APEZW006
               88  QYWAID-ENTER        VALUE "  ".                      APEZW007
               88  QYWAID-CLEAR        VALUE "CL".                      APEZW008
               88  QYWAID-PAKEY        VALUE "P1" "P2" "P3".            APEZW009
               88  QYWAID-PA1          VALUE "P1".                      APEZW00A
               88  QYWAID-PA2          VALUE "P2".                      APEZW00B
               88  QYWAID-PA3          VALUE "P3".                      APEZW00C
             10  QYWAID-BYPASS-SW      PIC X(1)                         APEZW00D
                                       VALUE SPACES.                    APEZW00D
               88  QYWAID-BYPASS       VALUE "Y".                       APEZW00E
               88  QYWAID-NO-BYPASS    VALUE "N".                       APEZW00F
             10  QYWAID-HELP-SW        PIC X(1)                         APEZW010
                                       VALUE SPACES.                    APEZW010
               88  QYWAID-HELP         VALUE "Y".                       APEZW011
               88  QYWAID-NO-HELP      VALUE "N".                       APEZW012
             10  QYWAPP                PIC X(8)                         APEZW013
                                       VALUE SPACES.                    APEZW013
             10  QYWCNVCM              PIC 9(1)                         APEZW014
                                       VALUE 1.                         APEZW014
               88  QYWCNVCM-NOCOMMIT   VALUE 0.                         APEZW015
               88  QYWCNVCM-COMMIT     VALUE 1.                         APEZW016
             10  QYWDLTRM REDEFINES QYWCNVCM                            APEZW017
                                       PIC 9(1).                        APEZW017
             10  QYWREPLY              PIC 9(1)                         APEZW018
                                       VALUE ZEROES.                    APEZW018
               88  QYWREPLY-TERMINATE  VALUE 0.                         APEZW019
               88  QYWREPLY-CONTINUE   VALUE 1.                         APEZW01A
             10  FILLER                PIC X(4)                         APEZW01B
                                       VALUE LOW-VALUES.                APEZW01B
             10  QYWLOC                PIC X(8)                         APEZW01C
                                       VALUE SPACES.                    APEZW01C
             10  QYWDLCER              PIC X(2)                         APEZW01D
                                       VALUE "00".                      APEZW01D
             10  QYWDLCON              PIC X(2)                         APEZW01E
                                       VALUE "00".                      APEZW01E
             10  FILLER                PIC 9(7)                         APEZW01F
                                       VALUE ZEROES.                    APEZW01F
             10  QYWFEC                PIC 9(1)                         APEZW020
                                       VALUE ZEROES.                    APEZW020
               88  QYWFEC-TERMINATE    VALUE 0.                         APEZW021
               88  QYWFEC-CONTINUE     VALUE 1.                         APEZW022
             10  QYWDLERR              PIC 9(1)                         APEZW023
                                       VALUE ZEROES.                    APEZW023
               88  QYWDLERR-TERMINATE  VALUE 0.                         APEZW024
               88  QYWDLERR-CONTINUE   VALUE 1.                         APEZW025
             10  QYWSQISL              PIC 9(1)                         APEZW026
                                       VALUE ZEROES.                    APEZW026
             10  QYWMNO                PIC S9(4) COMP                   APEZW027
                                       VALUE ZEROES.                    APEZW027
               88  QYWMNO-ERROR        VALUES 1 THRU 9998               APEZW028
                                              -9999 THRU -1.            APEZW029
               88  QYWMNO-NO-ERROR     VALUE 0.                         APEZW02A
               88  QYWMNO-RE-CONVERSE  VALUE 9999.                      APEZW02B
             10  QYWMNO-MSG-FILE-SW    PIC X(1)                         APEZW02C
                                       VALUE "N".                       APEZW02C
               88  QYWMNO-APP-MSG-FILE VALUE "Y".                       APEZW02D
               88  QYWMNO-SYS-MSG-FILE VALUE "N".                       APEZW02E
             10  QYWMSG                PIC X(78).                       APEZW02F
               88  QYWMSG-SPACES       VALUE SPACES.                    APEZW030
             10  QYWOVER               PIC 9(1)                         APEZW031
                                       VALUE ZEROES.                    APEZW031
               88  QYWOVER-DEFAULT     VALUE 0.                         APEZW032
               88  QYWOVER-TERMINATE   VALUE 1.                         APEZW033
               88  QYWOVER-CONTINUE    VALUE 2.                         APEZW034
             10  QYWOVERS              PIC 9(1)                         APEZW035
                                       VALUE ZEROES.                    APEZW035
             10  QYWRCODE              PIC S9(9) COMP                   APEZW036
                                       VALUE ZEROES.                    APEZW036
             10  QYWRT2                PIC X(2)                         APEZW037
                                       VALUE SPACES.                    APEZW037
             10  QYWRT8.                                                APEZW038
               15  QYWRT8FS.                                            APEZW039
                 20  QYWRT8FH          PIC 9(1).                        APEZW03A
                 20  QYWRT8FL          PIC 9(1).                        APEZW03B
               15  QYWRT8VS.                                            APEZW03C
                 20  QYWRT8VR          PIC 9(2).                        APEZW03D
                 20  QYWRT8VF          PIC 9(1).                        APEZW03E
                 20  QYWRT8VB          PIC 9(3).                        APEZW03F
             10  QYWSEGM               PIC 9(1)                         APEZW040
                                       VALUE 1.                         APEZW040
               88  QYWSEGM-NONSEGMENT  VALUE 0.                         APEZW041
               88  QYWSEGM-SEGMENTED   VALUE 1.                         APEZW042
               88  QYWSEGM-DEFINED     VALUE 1.                         APEZW043
             10  QYWCONVT              PIC X(8)                         APEZW044
                                       VALUE SPACES.                    APEZW044
             10  QYWTST                PIC S9(4) COMP                   APEZW045
                                       VALUE ZEROES.                    APEZW045
             10  QYWTST2               PIC S9(4) COMP                   APEZW046
                                       VALUE ZEROES.                    APEZW046
             10  QYWSQLCA.                                              APEZW047
               15  QYWSQNAM            PIC X(8)                         APEZW048
                                       VALUE SPACES.                    APEZW048
               15  QYWSQABC            PIC S9(9) COMP                   APEZW049
                                       VALUE ZEROES.                    APEZW049
               15  QYWSQCOD            PIC S9(9) COMP                   APEZW04A
                                       VALUE ZEROES.                    APEZW04A
               15  QYWSQRRL            PIC S9(4) COMP                   APEZW04B
                                       VALUE ZEROES.                    APEZW04B
               15  QYWSQRRM.                                            APEZW04C
                 20 QYWSQRET PIC X OCCURS 70 TIMES INDEXED BY QYWSQSUB. APEZW04D
               15  QYWSQRRP.                                            APEZW04E
                 20  QYWSQRPP          PIC X(3)                         APEZW04F
                                       VALUE SPACES.                    APEZW04F
                 20  QYWSQRVM          PIC X(5)                         APEZW050
                                       VALUE SPACES.                    APEZW050
               15  QYWSQRD1            PIC S9(9) COMP                   APEZW051
                                       VALUE ZEROES.                    APEZW051
               15  QYWSQRD2            PIC S9(9) COMP                   APEZW052
                                       VALUE ZEROES.                    APEZW052
               15  QYWSQRD3            PIC S9(9) COMP                   APEZW053
                                       VALUE ZEROES.                    APEZW053
               15  QYWSQRD4            PIC S9(9) COMP                   APEZW054
                                       VALUE ZEROES.                    APEZW054
               15  QYWSQRD5            PIC S9(9) COMP                   APEZW055
                                       VALUE ZEROES.                    APEZW055
               15  QYWSQRD6            PIC S9(9) COMP                   APEZW056
                                       VALUE ZEROES.                    APEZW056
               15  FILLER              PIC X(1)                         APEZW057
                                       VALUE SPACES.                    APEZW057
               15  QYWSQWN1            PIC X(1)                         APEZW058
                                       VALUE SPACES.                    APEZW058
               15  FILLER              PIC X(4)                         APEZW059
                                       VALUE SPACES.                    APEZW059
               15  QYWSQWN6            PIC X(1)                         APEZW05A
                                       VALUE SPACES.                    APEZW05A
               15  FILLER              PIC X(9)                         APEZW05B
                                       VALUE SPACES.                    APEZW05B
             10  QYWDL-PCB-INFO.                                        APEZW05C
               15  QYWDLDBD            PIC X(8)                         APEZW05D
                                       VALUE SPACES.                    APEZW05D
               15  QYWDLLEV            PIC 9(2)                         APEZW05E
                                       VALUE ZEROES.                    APEZW05E
               15  QYWDLSTC            PIC X(2)                         APEZW05F
                                       VALUE SPACES.                    APEZW05F
               15  QYWDLPRO            PIC X(4)                         APEZW060
                                       VALUE SPACES.                    APEZW060
               15  FILLER              PIC X(4)                         APEZW061
                                       VALUE SPACES.                    APEZW061
               15  QYWDLSEG            PIC X(8)                         APEZW062
                                       VALUE SPACES.                    APEZW062
               15  QYWDLKYL            PIC S9(4) COMP                   APEZW063
                                       VALUE 1.                         APEZW063
               15  QYWDLSSG            PIC S9(4) COMP                   APEZW064
                                       VALUE ZEROES.                    APEZW064
           05  QYWMNO-LOOKED-UP-SW     PIC X(1)                         APEZW065
                                       VALUE "N".                       APEZW065
               88  QYWMNO-LOOKED-UP    VALUE "Y".                       APEZW066
               88  QYWMNO-NOT-LOOKED-UP                                 APEZW067
                                       VALUE "N".                       APEZW067
           05  QYWSYS                  PIC X(8)                         APEZW068
                                       VALUE "ZORVS".                   APEZW069
              88  QYWSYS-ZORVS         VALUE "ZORVS".                   APEZW06A
              88  QYWSYS-ZORBMP        VALUE "ZORBMP".                  APEZW06B
              88  QYWSYS-KROBATCH      VALUE "KROBATCH".                APEZW06C
              88  QYWSYS-KROTOVA       VALUE "KROTOVA".                 APEZW06D
              88  QYWSYS-QL5TOVA       VALUE "QL5TOVA".                 APEZW06E
              88  QYWSYS-BAW           VALUE "BAW".                     APEZW06F
              88  QYWSYS-YULTOVA       VALUE "YULTOVA".                 APEZW070
              88  QYWSYS-YULBATCH      VALUE "YULBATCH".                APEZW071
              88  QYWSYS-KS700         VALUE "KS700".                   APEZW072
              88  QYWSYS-QL5GUI        VALUE "QL5GUI".                  APEZW073
              88  QYWSYS-QL5           VALUE "QL5".                     APEZW074
              88  QYWSYS-YEB           VALUE "YEB".                     APEZW075
              88  QYWSYS-WINGUI        VALUE "WINGUI".                  APEZW076
              88  QYWSYS-YEBTOVA       VALUE "YEBTOVA".                 APEZW077
              88  QYWSYS-JWJIX         VALUE "JWJIX".                   APEZW078
              88  QYWSYS-JWBATCH       VALUE "JWBATCH".                 APEZW079
              88  QYWSYS-HP            VALUE "HP".                      APEZW07A
              88  QYWSYS-KMX           VALUE "KMX".                     APEZW07B
              88  QYWSYS-NTTOVA        VALUE "NTTOVA".                  APEZW07C
              88  QYWSYS-WINNT         VALUE "WINNT".                   APEZW07D
           05  FILLER                  PIC X(2)                         APEZW07E
                                       VALUE LOW-VALUES.                APEZW07E
           05  QYWDLKEY.                                                APEZW07F
             10  QYWDLKYC              PIC X(1).                        APEZW080
       01  QYWLOOP-ITEMS.                                               APEZW081
           05  QYWFRO                  PIC S9(4) COMP                   APEZW082
                                       VALUE ZEROES.                    APEZW082
           05  QYWFORCT                PIC S9(9) COMP                   APEZW083
                                       VALUE ZEROES.                    APEZW083
           05  QYWWORK-INDEX           PIC S9(4) COMP                   APEZW084
                                       VALUE ZEROES.                    APEZW084
           COPY UQKRHWRK.                                               APPGM0C1
           COPY UQKSHMIX.                                               APPGM0C3
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP                   APPGM0C4
                                       VALUE +40.                       APPGM0C5
       01  QYWTBK-UNUSED-ENTRIES       PIC S9(9) COMP.                  APPGM0C6
       01  QYWGOTO-SET                 PIC S9(9) COMP.                  APPGM0C7
       01  QYWGOTO-NUM                 PIC S9(9) COMP.                  APPGM0C8
           COPY UQKTHSSM.                                               APPGM0CA
       01  QYWCTL-SPA-FIELDS           EXTERNAL.                        APPGM0CB
           05  QYWCTL-FROM-POS         PIC S9(4) COMP.                  APPGM0CC
           05  QYWCTL-TO-POS           PIC S9(4) COMP.                  APPGM0CD
           05  QYWCTL-ADJUST-LEN       PIC S9(4) COMP.                  APPGM0CE
           05  QYWCTL-TRAN-TST-FIELD   PIC X(9).                        APPGM0CF
           05  QYWCTL-SPA-IO-LEN       PIC S9(4) COMP.                  APPGM0D0
           05  QYWCTL-SPA-1ST-SW       PIC X(1).                        APPGM0D1
             88  QYWCTL-SPA-1ST-TIME   VALUE "Y".                       APPGM0D2
             88  QYWCTL-SPA-NOT-1ST-TIME                                APPGM0D3
                                       VALUE "N".                       APPGM0D3
                                                                        APPGM0D4
       01  QYWCTL-SPA-IO-AREA          EXTERNAL.                        APPGM0D5
           05  QYWCTL-SPA-IO-HEADER.                                    APPGM0D6
             10  QYWCTL-SPA-IO-LL      PIC S9(4) COMP.                  APPGM0D7
             10  QYWCTL-SPA-IO-ZZZZ    PIC S9(9) COMP.                  APPGM0D8
             10  QYWCTL-SPA-IO-TRANCODE                                 APPGM0D9
                                       PIC X(8).                        APPGM0D9
           05  QYWCTL-SPA-IO-DATA.                                      APPGM0DA
             10  QYWCTL-SPA-IO-BYTE    PIC X(1)                         APPGM0DB
                                       OCCURS 1 TO 86                   APPGM0DC
                                       DEPENDING ON QYWCTL-SPA-IO-LEN.  APPGM0DD
        01  QYWCTL-SPABYTE-FIELDS.                                      APPGM0DE
            05  QYWCTL-SPABYTE-MAP-SSM-FLAG    PIC X(1).                APPGM0DF
              88  QYWCTL-SPABYTE-MAP-LOST-SSM   VALUE "Y".              APPGM0E0
              88  QYWCTL-SPABYTE-MAP-HAS-SSM    VALUE "N".              APPGM0E1
            05  QYWCTL-SPABYTE-MSG-SAVE-FLAG   PIC X(1).                APPGM0E2
              88  QYWCTL-SPABYTE-MSG-SAVED      VALUE "Y".              APPGM0E3
              88  QYWCTL-SPABYTE-MSG-NOT-SAVED  VALUE "N".              APPGM0E4
            05  QYWCTL-SPABYTE-SAVED-CTL-REQ   PIC X(1).                APPGM0E5
            05  QYWCTL-SPABYTE-SAVED-SSM-BYTE  PIC X(1).                APPGM0E6
            05  QYWCTL-SSM-STATUS-TEXT         PIC X(32)                APPGM0E7
                VALUE "abcdefghijklmnopqrstuvwxyz7890$?".               APPGM0E8
            05  QYWCTL-SPABYTE-STATUS-TABLE REDEFINES                   APPGM0E9
                                         QYWCTL-SSM-STATUS-TEXT.        APPGM0EA
              10  QYWCTL-SPABYTE-STATUS-ENTRY  PIC X                    APPGM0EB
                                         OCCURS 32 TIMES.               APPGM0EC
       01  QYWCTL-MSG-IO-AREA          EXTERNAL.                        APPGM0ED
           05  QYWCTL-MSG-IO-LL        PIC S9(4) COMP.                  APPGM0EE
           05  QYWCTL-MSG-IO-ZZ        PIC S9(4) COMP.                  APPGM0EF
           05  QYWCTL-MSG-IO-TRANCODE  PIC X(8).                        APPGM0F0
           05  QYWCTL-MSG-IO-DATA      PIC X(32755).                    APPGM0F1
           COPY UQKRHCOF.                                               APPGM0F3
           COPY UQKMHMSG.                                               APPGM0F5
       01  QYWCTL-CONTROL-FIELDS.                                       APPGM0F6
           05  QYWCTL-IN-QYWTERMINATE-FLAG                              APPGM0F7
                                       PIC X(1)                         APPGM0F7
                                                                        APPGM0F8
                                       VALUE "N".                       APPGM0F8
             88  QYWCTL-IN-QYWTERMINATE                                 APPGM0F9
                                       VALUE "Y".                       APPGM0F9
             88  QYWCTL-NOT-IN-QYWTERMINATE                             APPGM0FA
                                       VALUE "N".                       APPGM0FA
       01  QYWCTL-FUNCTION-RETURN-CODE.                                 APPGM0FB
           05  QYWCTL-FUNCTION-RC-BIN-2                                 APPGM0FC
                                       PIC S9(4) COMP.                  APPGM0FC
           05  QYWCTL-FUNCTION-RC-BIN-4                                 APPGM0FD
                                       PIC S9(9) COMP.                  APPGM0FD
           05  QYWCTL-FUNCTION-RC-NUM-8                                 APPGM0FE
                                       PIC 9(8).                        APPGM0FE
           COPY UQKRHHQU.                                               DLDEF057
       01  QYWRTS-HQU-IOAREA-ADDR      USAGE IS POINTER.                DLDEF05D
                                                                        DLDEF05E
       01  QYWPSB-VALIDATION.                                           DLDEF065
           05  QYWPSB-NUMBER-OF-PCBS   PIC S9(4) COMP                   DLDEF066
                                       VALUE +3.                        DLDEF067
           COPY UQKAHMSR.                                               APPGM100
       01  QYWMP-QYWM-2 SYNCHRONIZED.                                   MPSTR15A
           02  QYWM-2.                                                  MPSTR15B
             05  QYWMAP-ID             PIC X(8)                         MPSTR162
                                       VALUE "UQKSSMIP".                MPSTR163
             05  QYWMAP-MAP-HEADER.                                     MPSTR164
               10  QYWMAP-LENGTH       PIC S9(9) COMP.                  MPSTR165
               10  QYWMAP-NAME         PIC X(8)                         MPSTR166
                                       VALUE "ITEMS".                   MPSTR167
               10  QYWMAP-GROUP        PIC X(6)                         MPSTR168
                                       VALUE "MGRP".                    MPSTR169
               10  QYWMAP-CURSOR-IN-NAME                                MPSTR179
                                       PIC X(32).                       MPSTR179
               10  QYWMAP-CURSOR-IN-OCC                                 MPSTR17A
                                       PIC S9(4) COMP.                  MPSTR17A
               10  QYWMAP-CURSOR-OUT-NAME                               MPSTR17B
                                       PIC X(32).                       MPSTR17B
               10  QYWMAP-CURSOR-OUT-OCC                                MPSTR17C
                                       PIC S9(4) COMP.                  MPSTR17D
               10  QYWMAP-QYWMSG-DEF-SW                                 MPSTR184
                                       PIC X(1)                         MPSTR185
                                       VALUE "N".                       MPSTR191
                 88 QYWMAP-QYWMSG-DEFINED                               MPSTR19E
                                       VALUE "Y".                       MPSTR19E
                 88 QYWMAP-QYWMSG-NOT-DEFINED                           MPSTR19F
                                       VALUE "N".                       MPSTR19F
               10  QYWMAP-MODIFIED-SW  PIC X(1).                        MPSTR1A0
                 88 QYWMAP-MODIFIED    VALUE "Y".                       MPSTR1A1
                 88 QYWMAP-NOT-MODIFIED                                 MPSTR1A2
                                       VALUE "N".                       MPSTR1A2
               10  QYWMAP-ALARM-SET-SW PIC X(1).                        MPSTR1A3
                 88 QYWMAP-ALARM-SET   VALUE "Y".                       MPSTR1A4
                 88 QYWMAP-ALARM-RESET VALUE "N".                       MPSTR1A5
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).                        MPSTR1A6
                 88 QYWMAP-SET-CLEARED VALUE "Y".                       MPSTR1A7
                 88 QYWMAP-NOT-SET-CLEARED                              MPSTR1A8
                                       VALUE "N".                       MPSTR1A8
               10 QYWMAP-SET-PAGE-SW   PIC X(1).                        MPSTR1A9
                 88 QYWMAP-SET-PAGE    VALUE "Y".                       MPSTR1AA
                 88 QYWMAP-NOT-SET-PAGE                                 MPSTR1AB
                                       VALUE "N".                       MPSTR1AB
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).                        MPSTR1AC
                 88  QYWMAP-EDIT-DONE  VALUE "Y".                       MPSTR1AD
                 88  QYWMAP-EDIT-NOT-DONE                               MPSTR1AE
                                       VALUE "N".                       MPSTR1AE
               10  QYWMAP-EXT-LENGTH   PIC S9(9) COMP                   MPSTR1C3
                                       VALUE 154.                       MPSTR1C4
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.                  MPSTR1C9
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP                   MPSTR1E0
                                       VALUE +1.                        MPSTR1E1
             05  QYWMAP-DATA.                                           MPSTR1E8
               10  QYWMAP-DATA-QYWM-2-1.                                MPSTR201
                 15  FILLER            PIC X(29)                        MPSTR218
                                       VALUE LOW-VALUES.                MPSTR219
                 15  FILLER            PIC X(1)                         MPSTR23D
                                       VALUE X"C0".                     MPSTR23E
                 15  FILLER            PIC X(1)                         MPSTR245
                                       VALUE X"00".                     MPSTR246
                 15  QYWI-2            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR256
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2                        MPSTR277
                                       SYNCHRONIZED.                    MPSTR278
           05  FILLER                  PIC X(8).                        MPSTR279
           05  QYWIMAP-MAP-HEADER      PIC X(96).                       MPSTR27A
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.                  MPSTR27B
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.                  MPSTR27C
           05  QYWIMAP-ADJUNCTS.                                        MPSTR282
             10  QYWI-2.                                                MPSTR295
           COPY UQKAHAS2.                                               MPSTR2AF
                 15  FILLER            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR2CB
       01  QYWMP-QYWM-1 SYNCHRONIZED.                                   MPSTR15A
           02  QYWM-1.                                                  MPSTR15B
             05  QYWMAP-ID             PIC X(8)                         MPSTR162
                                       VALUE "UQKSSMIP".                MPSTR163
             05  QYWMAP-MAP-HEADER.                                     MPSTR164
               10  QYWMAP-LENGTH       PIC S9(9) COMP.                  MPSTR165
               10  QYWMAP-NAME         PIC X(8)                         MPSTR166
                                       VALUE "MENU".                    MPSTR167
               10  QYWMAP-GROUP        PIC X(6)                         MPSTR168
                                       VALUE "MGRP".                    MPSTR169
               10  QYWMAP-CURSOR-IN-NAME                                MPSTR179
                                       PIC X(32).                       MPSTR179
               10  QYWMAP-CURSOR-IN-OCC                                 MPSTR17A
                                       PIC S9(4) COMP.                  MPSTR17A
               10  QYWMAP-CURSOR-OUT-NAME                               MPSTR17B
                                       PIC X(32).                       MPSTR17B
               10  QYWMAP-CURSOR-OUT-OCC                                MPSTR17C
                                       PIC S9(4) COMP.                  MPSTR17D
               10  QYWMAP-QYWMSG-DEF-SW                                 MPSTR184
                                       PIC X(1)                         MPSTR185
                                       VALUE "N".                       MPSTR191
                 88 QYWMAP-QYWMSG-DEFINED                               MPSTR19E
                                       VALUE "Y".                       MPSTR19E
                 88 QYWMAP-QYWMSG-NOT-DEFINED                           MPSTR19F
                                       VALUE "N".                       MPSTR19F
               10  QYWMAP-MODIFIED-SW  PIC X(1).                        MPSTR1A0
                 88 QYWMAP-MODIFIED    VALUE "Y".                       MPSTR1A1
                 88 QYWMAP-NOT-MODIFIED                                 MPSTR1A2
                                       VALUE "N".                       MPSTR1A2
               10  QYWMAP-ALARM-SET-SW PIC X(1).                        MPSTR1A3
                 88 QYWMAP-ALARM-SET   VALUE "Y".                       MPSTR1A4
                 88 QYWMAP-ALARM-RESET VALUE "N".                       MPSTR1A5
               10 QYWMAP-SET-CLEAR-SW  PIC X(1).                        MPSTR1A6
                 88 QYWMAP-SET-CLEARED VALUE "Y".                       MPSTR1A7
                 88 QYWMAP-NOT-SET-CLEARED                              MPSTR1A8
                                       VALUE "N".                       MPSTR1A8
               10 QYWMAP-SET-PAGE-SW   PIC X(1).                        MPSTR1A9
                 88 QYWMAP-SET-PAGE    VALUE "Y".                       MPSTR1AA
                 88 QYWMAP-NOT-SET-PAGE                                 MPSTR1AB
                                       VALUE "N".                       MPSTR1AB
               10 QYWMAP-EDIT-DONE-SW  PIC X(1).                        MPSTR1AC
                 88  QYWMAP-EDIT-DONE  VALUE "Y".                       MPSTR1AD
                 88  QYWMAP-EDIT-NOT-DONE                               MPSTR1AE
                                       VALUE "N".                       MPSTR1AE
               10  QYWMAP-EXT-LENGTH   PIC S9(9) COMP                   MPSTR1C3
                                       VALUE 154.                       MPSTR1C4
             05  QYWMAP-FIELD-INDEX    PIC S9(9) COMP.                  MPSTR1C9
             05  QYWMAP-FIELD-COUNT    PIC S9(9) COMP                   MPSTR1E0
                                       VALUE +1.                        MPSTR1E1
             05  QYWMAP-DATA.                                           MPSTR1E8
               10  QYWMAP-DATA-QYWM-1-1.                                MPSTR201
                 15  FILLER            PIC X(29)                        MPSTR218
                                       VALUE LOW-VALUES.                MPSTR219
                 15  FILLER            PIC X(1)                         MPSTR23D
                                       VALUE X"C0".                     MPSTR23E
                 15  FILLER            PIC X(1)                         MPSTR245
                                       VALUE X"00".                     MPSTR246
                 15  QYWI-1            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR256
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1                        MPSTR277
                                       SYNCHRONIZED.                    MPSTR278
           05  FILLER                  PIC X(8).                        MPSTR279
           05  QYWIMAP-MAP-HEADER      PIC X(96).                       MPSTR27A
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.                  MPSTR27B
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.                  MPSTR27C
           05  QYWIMAP-ADJUNCTS.                                        MPSTR282
             10  QYWI-1.                                                MPSTR295
           COPY UQKAHAS2.                                               MPSTR2AF
                 15  FILLER            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR2CB
       LINKAGE SECTION.                                                 APPGM101
                                                                        APPGM102
           COPY UQKRHIOE.                                               APPGM104
           COPY UQKRHIOP.                                               APPGM106
                                                                        APPGM107
       01  QYWCTL-IO-AREA.                                              APPGM108
           05  QYWCTL-IO-DATA          PIC X(32767).                    APPGM109
       01  QYWCTL-PCB.                                                  APPGM10A
           05  QYWCTL-PCB-LTERM        PIC X(8).                        APPGM10B
           05  FILLER                  PIC X(2).                        APPGM10C
           05  QYWCTL-PCB-STC          PIC X(2).                        APPGM10D
           05  QYWCTL-PCB-DATE         PIC S9(7) COMP-3.                APPGM10E
           05  QYWCTL-PCB-TIME         PIC S9(7) COMP-3.                APPGM10F
           05  QYWCTL-PCB-MSGNO        PIC S9(9) COMP.                  APPGM110
           05  QYWCTL-PCB-MODNAME      PIC X(8).                        APPGM111
           05  QYWCTL-PCB-USER         PIC X(8).                        APPGM112
       01  QYWCTL-MAP-AREA.                                             APPGM113
           05  FILLER                  PIC X(8).                        APPGM114
           05  QYWCTL-MAP-LEN          PIC S9(9) COMP.                  APPGM115
           05  QYWCTL-MAP-DATA         PIC X(1).                        APPGM116
       01  QYWCTL-ERR-DATA-STRUCT.                                      APPGM117
           05  QYWCTL-ERR-DATA-NEXT    USAGE IS POINTER.                APPGM118
           05  QYWCTL-ERR-DATA-MSG     PIC X(78).                       APPGM119
       01  QYWCTL-ERR-TEST-STRUCT.                                      APPGM11A
           05  QYWCTL-ERR-TEST-NEXT    USAGE IS POINTER.                APPGM11B
           05  QYWCTL-ERR-TEST-MSG     PIC X(78).                       APPGM11C
           COPY UQKAHNOM.                                               APPGM11E
           COPY UQKAHMMI.                                               APPGM120
           COPY UQKAHEEM.                                               APPGM122
           COPY UQKAHMGC.                                               APPGM124
       01  QYWPSB-LIST-PTR             USAGE IS POINTER.                DLLNK139
       01  QYWPSB-LIST.                                                 DLLNK13A
           05  QYWPSB-ADDRESS-0        USAGE IS POINTER.                DLLNK146
           05  QYWPSB-ADDRESS-1 USAGE IS POINTER.                       DLLNK151
           05  QYWPSB-ADDRESS-2 USAGE IS POINTER.                       DLLNK151
       01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST.                  DLLNK15B
           05  QYWPSB-ADDRESS          USAGE IS POINTER                 DLLNK15C
                                       OCCURS 3 TIMES                   DLLNK15D
                                       INDEXED BY QYWPSB-INDEX.         DLLNK15E
       01  QYWPCB-0.                                                    DLLNK059
           05  QYWPCB-IO-0.                                             DLLNK05A
             10  QYWPCB-LTERM-0        PIC X(8).                        DLLNK05B
             10  FILLER                PIC X(2).                        DLLNK05C
             10  QYWPCB-STC-0          PIC X(2).                        DLLNK05D
             10  QYWPCB-DATE-0         PIC S9(7) COMP-3.                DLLNK05E
             10  QYWPCB-TIME-0         PIC S9(7) COMP-3.                DLLNK05F
             10  QYWPCB-MSGNO-0        PIC S9(9) COMP.                  DLLNK060
             10  QYWPCB-MODNAME-0      PIC X(8).                        DLLNK061
             10  QYWPCB-USER-0         PIC X(8).                        DLLNK062
       01  QYWPCB-1.                                                    DLLNK09D
           05  QYWPCB-MOD-ALT-1.                                        DLLNK09E
             10  QYWPCB-DST-1          PIC X(8).                        DLLNK09F
             10  FILLER                PIC X(2).                        DLLNK0A0
             10  QYWPCB-STC-1          PIC X(2).                        DLLNK0A1
       01  QYWPCB-2.                                                    DLLNK0BC
           05  QYWPCB-MOD-EXPRESS-2.                                    DLLNK0BD
             10  QYWPCB-DST-2          PIC X(8).                        DLLNK0BE
             10  FILLER                PIC X(2).                        DLLNK0BF
             10  QYWPCB-STC-2          PIC X(2).                        DLLNK0C0
       01  QYWRTS-HQU-IOAREA           PIC X(1).                        DLLNK201
       01  QYWTRACEBACK-TABLE.                                          APPGM125
           05  QYWTRACEBACK-HEADER.                                     APPGM126
             10  QYWTRACEBACK-ID       PIC X(8).                        APPGM127
             10  QYWTRACEBACK-TABLE-LL PIC S9(9) COMP.                  APPGM128
             10  QYWTRACEBACK-HANDLE   PIC X(8).                        APPGM129
             10  QYWTRACEBACK-PTR      PIC S9(9) COMP.                  APPGM12A
             10  QYWTRACEBACK-MAX-ENTRIES                               APPGM12B
                                       PIC S9(9) COMP.                  APPGM12B
           05  QYWTRACEBACK-ENTRIES.                                    APPGM12C
             10  QYWTRACEBACK-ENTRY    PIC S9(9) COMP                   APPGM12D
                                       OCCURS 1 TO 999999 TIMES         APPGM12E
                                 DEPENDING ON QYWTRACEBACK-MAX-ENTRIES. APPGM12F
       01  QYWTBKSAVE-TABLE.                                            APPGM130
           05  QYWTBKSAVE-HEADER.                                       APPGM131
             10  QYWTBKSAVE-ID         PIC X(8).                        APPGM132
             10  QYWTBKSAVE-TABLE-LL   PIC S9(9) COMP.                  APPGM133
             10  QYWTBKSAVE-HANDLE     PIC X(8).                        APPGM134
             10  QYWTBKSAVE-PTR        PIC S9(9) COMP.                  APPGM135
             10  QYWTBKSAVE-MAX-ENTRIES                                 APPGM136
                                       PIC S9(9) COMP.                  APPGM136
           05  QYWTBKSAVE-ENTRIES.                                      APPGM137
             10  QYWTBKSAVE-ENTRY      PIC S9(9) COMP                   APPGM138
                                       OCCURS 1 TO 999999 TIMES         APPGM139
                                 DEPENDING ON QYWTBKSAVE-MAX-ENTRIES.   APPGM13A
       PROCEDURE DIVISION.                                              APPRC015
       QYWMAIN-PROCESS SECTION.                                         APPGM13E
           PERFORM QYWCONTROL                                           APPGM13F
           GOBACK.                                                      APPGM140
                                                                        APPGM141
       QYWBEGIN-PROCESSES SECTION.                                      APPGM145
           CONTINUE.                                                    APPGM146
                                                                        APPGM147
       QYWTRACEBK-SETUP SECTION.                                        APPGM14B
           IF QYWRTS-CONVERSE                                           APPGM14C
               GO TO QYWTRACEBACK                                       APPGM14D
           END-IF                                                       APPGM14E
           IF QYWRTS-IN-CONTEXT-NOT-SAVED                               APPGM14F
              PERFORM QYWINIT-TRACEBACK                                 APPGM150
           END-IF.                                                      APPGM151
       QYWTRACEBK-SETUP-X.                                              APPGM152
           EXIT.                                                        APPGM153
                                                                        APPGM154
       QYWPROCESS-FIRST-MAP SECTION.                                    MPIFM052
           IF QYWRTS-RESTORE-AFTER-HELP                                 MPIFM053
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID              MPIFM054
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPIFM055
                                   QYWMSR-REQUEST-BLOCK                 MPIFM056
                                   QYWMP-QYWM-1                         MPIFM057
             GO TO QYWTERMINATE                                         MPIFM058
           ELSE                                                         MPIFM059
             SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE                      MPIFM05A
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE                       MPIFM064
                                                                        MPIFM065
             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID             MPIFM066
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPIFM067
                                   QYWMSR-REQUEST-BLOCK                 MPIFM068
                                   QYWMP-QYWM-1                         MPIFM069
                                                                        MPIFM06A
             IF QYWRTS-TERMINATE                                        MPIFM06B
               GO TO QYWTERMINATE                                       MPIFM06C
             END-IF                                                     MPIFM06D
                                                                        MPIFM06E
             IF QYWAID-NO-BYPASS                                        MPIFM06F
               IF QYWMNO-NO-ERROR                                       MPIFM074
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-1 TO TRUE           MPIFM075
                 PERFORM QYWEDIT-QYWM-1                                 MPIFM076
                 MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID        MPIFM077
               ELSE                                                     MPIFM078
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID          MPIFM079
               END-IF                                                   MPIFM07A
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE                    MPIFM07F
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK             MPIFM089
                                       QYWMSR-REQUEST-BLOCK             MPIFM08A
                                       QYWMP-QYWM-1                     MPIFM08B
                 SET QYWRTS-1ST-MAP-EDIT-ERROR TO TRUE                  MPIFM08C
                 PERFORM QYWSAVE-WS                                     MPIFM08D
                 GO TO QYWTERMINATE                                     MPIFM08E
               END-IF                                                   MPIFM099
             END-IF                                                     MPIFM09A
           END-IF.                                                      MPIFM09B
       QYWPROCESS-FIRST-MAP-X.                                          MPIFM09C
           EXIT.                                                        MPIFM09D
                                                                        MPIFM09E
       QYWP-2 SECTION.                                                  PSCTL111
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME                          PSCTL112
           PERFORM QYWINCR-TRACEBACK-PTR                                PGPOS001
           MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               PGPOS002
           GO TO QYWCONV-QYWP-2.                                        PGPOS003
       QYWLABEL-1.                                                      PGPOS004
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-2-X.                                                    PSCTL124
           IF QYWTRACEBACK-PTR > ZERO                                   PSCTL12C
             GO TO QYWTRACEBACK                                         PSCTL12D
           END-IF.                                                      PSCTL12E
       QYWP-3 SECTION.                                                  PSCTL111
           MOVE "SHOW-ITEMS" TO QYWRTS-PRC-NAME                         PSCTL112
           PERFORM QYWINCR-TRACEBACK-PTR                                PGPOS001
           MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               PGPOS002
           GO TO QYWCONV-QYWP-3.                                        PGPOS003
       QYWLABEL-2.                                                      PGPOS004
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-3-X.                                                    PSCTL124
           IF QYWTRACEBACK-PTR > ZERO                                   PSCTL12C
             GO TO QYWTRACEBACK                                         PSCTL12D
           END-IF.                                                      PSCTL12E
       QYWSTRUCTURE-FALLTHRU SECTION.                                   PSCTL22C
           SET QYWRTS-QYWCLOS TO TRUE                                   PSCTL237
           GO TO QYWTERMINATE.                                          PSCTL23C
       QYWSTRUCTURE-FALLTHRU-X.                                         PSCTL23D
           EXIT.                                                        PSCTL23E
                                                                        PSCTL23F
       QYWP-1 SECTION.                                                  PSCTL111
           MOVE "MCHK" TO QYWRTS-PRC-NAME                               PSCTL112
           CONTINUE                                                     PGSTM001
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-1-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWCONV-QYWP-3 SECTION.                                          RCPRC067
           MOVE "SHOW-ITEMS" TO QYWRTS-PRC-NAME                         RCPRC068
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT                            RCPRC069
           MOVE "ITEMS" TO QYWRTS-PRC-OBJ                               RCPRC06A
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE                          RCPRC06B
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID              MPICV055
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPICV056
                                 QYWMSR-REQUEST-BLOCK                   MPICV057
                                 QYWMP-QYWM-2                           MPICV058
           SET QYWRTS-CONVERSE TO TRUE                                  MPICV059
           PERFORM QYWINCR-TRACEBACK-PTR                                MPICV05F
           MOVE 3 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               MPICV060
           PERFORM QYWSAVE-WS                                           MPICV062
           GO TO QYWTERMINATE.                                          MPICV063
       QYWLABEL-3.                                                      MPICV064
           IF QYWRTS-RESTORE-AFTER-HELP                                 MPICV069
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID              MPICV06A
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPICV06B
                                   QYWMSR-REQUEST-BLOCK                 MPICV06C
                                   QYWMP-QYWM-2                         MPICV06D
             GO TO QYWTERMINATE                                         MPICV06E
           ELSE                                                         MPICV06F
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE                       MPICV070
             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID             MPICV071
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPICV072
                                   QYWMSR-REQUEST-BLOCK                 MPICV073
                                   QYWMP-QYWM-2                         MPICV074
             IF QYWRTS-TERMINATE                                        MPICV07A
               GO TO QYWTERMINATE                                       MPICV07B
             END-IF                                                     MPICV07C
                                                                        MPICV07D
             IF QYWAID-NO-BYPASS                                        MPICV07E
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE                    MPICV090
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID          MPICV097
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK             MPICV09C
                                       QYWMSR-REQUEST-BLOCK             MPICV09D
                                       QYWMP-QYWM-2                     MPICV09E
                 SET QYWRTS-CONVERSE TO TRUE                            MPICV09F
                 PERFORM QYWINCR-TRACEBACK-PTR                          MPICV0A0
                 MOVE 3                                                 MPICV0A1
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)              MPICV0A2
                 PERFORM QYWSAVE-WS                                     MPICV0A3
                 GO TO QYWTERMINATE                                     MPICV0A4
               ELSE                                                     MPICV0AB
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-2 TO TRUE           MPICV0AC
               END-IF                                                   MPICV0B1
             END-IF                                                     MPICV0B2
           END-IF.                                                      MPICV0B3
           CONTINUE.                                                    RCPRC096
       QYWCONV-QYWP-3-X.                                                RCPRC097
           GO TO QYWTRACEBACK.                                          RCPRC098
                                                                        RCPRC099
       QYWCONV-QYWP-2 SECTION.                                          RCPRC067
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME                          RCPRC068
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT                            RCPRC069
           MOVE "MENU" TO QYWRTS-PRC-OBJ                                RCPRC06A
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE                          RCPRC06B
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID              MPICV055
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPICV056
                                 QYWMSR-REQUEST-BLOCK                   MPICV057
                                 QYWMP-QYWM-1                           MPICV058
           SET QYWRTS-CONVERSE TO TRUE                                  MPICV059
           PERFORM QYWINCR-TRACEBACK-PTR                                MPICV05F
           MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               MPICV060
           PERFORM QYWSAVE-WS                                           MPICV062
           GO TO QYWTERMINATE.                                          MPICV063
       QYWLABEL-4.                                                      MPICV064
           IF QYWRTS-RESTORE-AFTER-HELP                                 MPICV069
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID              MPICV06A
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPICV06B
                                   QYWMSR-REQUEST-BLOCK                 MPICV06C
                                   QYWMP-QYWM-1                         MPICV06D
             GO TO QYWTERMINATE                                         MPICV06E
           ELSE                                                         MPICV06F
             SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE                       MPICV070
             MOVE QYWRTS-FORMAT-INPUT TO QYWMSR-FUNCTION-ID             MPICV071
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 MPICV072
                                   QYWMSR-REQUEST-BLOCK                 MPICV073
                                   QYWMP-QYWM-1                         MPICV074
             IF QYWRTS-TERMINATE                                        MPICV07A
               GO TO QYWTERMINATE                                       MPICV07B
             END-IF                                                     MPICV07C
                                                                        MPICV07D
             IF QYWAID-NO-BYPASS                                        MPICV07E
               IF QYWMNO-NO-ERROR                                       MPICV085
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-1 TO TRUE           MPICV086
                 PERFORM QYWEDIT-QYWM-1                                 MPICV087
                 MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID        MPICV088
               ELSE                                                     MPICV089
                 MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID          MPICV08A
               END-IF                                                   MPICV08B
               IF QYWMNO-ERROR OR QYWMNO-RE-CONVERSE                    MPICV090
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK             MPICV09C
                                       QYWMSR-REQUEST-BLOCK             MPICV09D
                                       QYWMP-QYWM-1                     MPICV09E
                 SET QYWRTS-CONVERSE TO TRUE                            MPICV09F
                 PERFORM QYWINCR-TRACEBACK-PTR                          MPICV0A0
                 MOVE 4                                                 MPICV0A1
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)              MPICV0A2
                 PERFORM QYWSAVE-WS                                     MPICV0A3
                 GO TO QYWTERMINATE                                     MPICV0A4
               END-IF                                                   MPICV0B1
             END-IF                                                     MPICV0B2
           END-IF.                                                      MPICV0B3
           CONTINUE.                                                    RCPRC096
       QYWCONV-QYWP-2-X.                                                RCPRC097
           GO TO QYWTRACEBACK.                                          RCPRC098
                                                                        RCPRC099
       QYWEDIT-QYWM-1 SECTION.                                          MPEDI070
           IF QYWHAST-MODIFIED OF QYWI-1                                MPEDI087
             OF QYWIMAP-QYWM-1                                          MPEDI088
             PERFORM QYWINCR-TRACEBACK-PTR                              MPEDI0AD
             MOVE 5 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)             MPEDI0AE
             GO TO QYWP-1                                               MPEDI0B0
           END-IF.                                                      MPEDI0BB
       QYWLABEL-5.                                                      MPEDI0BC
           IF QYWFLO-YES                                                MPEDI0DC
              GO TO QYWEDIT-QYWM-1-X                                    MPEDI0DD
           END-IF.                                                      MPEDI0DE
       QYWEDIT-QYWM-1-X.                                                MPEDI0E5
           EXIT.                                                        MPEDI0E6
                                                                        MPEDI0E7
       QYWTERMINATE SECTION.                                            APPGM5DC
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.                          APPGM5DD
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME                       APPGM5DE
           IF ADDRESS OF QYWTRACEBACK-TABLE NOT = NULL                  APPGM5DF
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTRACEBACK-TABLE   APPGM5E0
             MOVE QYWTRACEBACK-HANDLE TO QYWRTS-MEM-HANDLE              APPGM5E1
             PERFORM QYWFREE-TRACEBACK                                  APPGM5E2
             SET ADDRESS OF QYWTRACEBACK-TABLE TO NULL                  APPGM5E3
           END-IF                                                       APPGM5E4
           IF NOT QYWRTS-TERMINATE                                      APPGM5E5
             SET QYWRTS-TERMINATE TO TRUE                               APPGM5E6
           END-IF                                                       APPGM5E7
           GO TO QYWRUN-PROCESSES-X.                                    APPGM5E8
                                                                        APPGM5E9
       QYWTRACEBACK SECTION.                                            MPTBK048
           SUBTRACT +1 FROM QYWTRACEBACK-PTR                            MPTBK049
           GO TO                                                        MPTBK04E
             QYWLABEL-1                                                 MPTBK052
             QYWLABEL-2                                                 MPTBK052
             QYWLABEL-3                                                 MPTBK052
             QYWLABEL-4                                                 MPTBK052
             QYWLABEL-5                                                 MPTBK052
               DEPENDING ON QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1).   MPTBK056
       QYWTRACEBACK-X.                                                  MPTBK090
           EXIT.                                                        MPTBK091
                                                                        MPTBK092
       QYWINIT-TRACEBACK SECTION.                                       MPTBK099
           MOVE QYWAPP-TBK-STACK-SIZE TO QYWRTS-MEM-BYTES               MPTBK09A
           MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE                         MPTBK09B
           PERFORM QYWALLOC-TRACEBACK.                                  MPTBK09C
       QYWINIT-TRACEBACK-X.                                             MPTBK09D
           EXIT.                                                        MPTBK09E
                                                                        MPTBK09F
       QYWINCR-TRACEBACK-PTR SECTION.                                   MPTBK0A6
           IF QYWTRACEBACK-PTR < QYWTRACEBACK-MAX-ENTRIES               MPTBK0A7
             ADD +1 TO QYWTRACEBACK-PTR                                 MPTBK0A8
           ELSE                                                         MPTBK0A9
             SET ADDRESS OF QYWTBKSAVE-TABLE                            MPTBK0AA
               TO ADDRESS OF QYWTRACEBACK-TABLE                         MPTBK0AB
             MOVE "UQKTSAVE" TO QYWTBKSAVE-ID                           MPTBK0AC
             MOVE "UQKTRACE" TO QYWRTS-MEM-HANDLE                       MPTBK0AD
             COMPUTE QYWRTS-MEM-BYTES = QYWTRACEBACK-TABLE-LL * 2       MPTBK0AE
               ON SIZE ERROR                                            MPTBK0AF
                 MOVE QYWRTS-ERROR TO QYWRTS-ERROR-SVCS-NUM             MPTBK0B0
                 MOVE "Y" TO QYWRTS-ERR-RTN-SWITCH                      MPTBK0B1
                 MOVE 0166 TO QYWRTS-ERROR-NUM                          MPTBK0B2
                 CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK             MPTBK0BF
                                       QYWRTS-ERROR-REQUEST-BLOCK       MPTBK0C0
                 GO TO QYWTERMINATE                                     MPTBK0C4
             END-COMPUTE                                                MPTBK0C5
             PERFORM QYWALLOC-TRACEBACK                                 MPTBK0C6
             MOVE QYWTBKSAVE-PTR TO QYWTRACEBACK-PTR                    MPTBK0C7
             MOVE QYWTBKSAVE-ENTRIES TO QYWTRACEBACK-ENTRIES            MPTBK0C8
             SET QYWRTS-MEM-LOCATION TO ADDRESS OF QYWTBKSAVE-TABLE     MPTBK0C9
             MOVE QYWTBKSAVE-HANDLE TO QYWRTS-MEM-HANDLE                MPTBK0CA
             PERFORM QYWFREE-TRACEBACK                                  MPTBK0CB
             SET ADDRESS OF QYWTBKSAVE-TABLE TO NULL                    MPTBK0CC
             ADD +1 TO QYWTRACEBACK-PTR                                 MPTBK0CD
           END-IF.                                                      MPTBK0CE
       QYWINCR-TRACEBACK-PTR-X.                                         MPTBK0CF
           EXIT.                                                        MPTBK0D0
                                                                        MPTBK0D1
       QYWALLOC-TRACEBACK SECTION.                                      MPTBK0D8
           MOVE QYWRTS-GETMEM TO QYWRTS-MEM-SVCS-NUM                    MPTBK0D9
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPTBK0DA
                                 QYWRTS-MEM-REQUEST-BLOCK               MPTBK0DB
           IF QYWRTS-TERMINATE                                          MPTBK0DC
             GO TO QYWTERMINATE                                         MPTBK0DD
           END-IF                                                       MPTBK0DE
           SET ADDRESS OF QYWTRACEBACK-TABLE                            MPTBK0DF
             TO QYWRTS-MEM-LOCATION                                     MPTBK0E0
           COMPUTE QYWTRACEBACK-TABLE-LL = QYWRTS-MEM-BYTES - 8         MPTBK0E1
           MOVE QYWRTS-MEM-HANDLE TO QYWTRACEBACK-HANDLE                MPTBK0E2
           COMPUTE QYWTRACEBACK-MAX-ENTRIES =                           MPTBK0E3
                  (QYWRTS-MEM-BYTES - LENGTH OF QYWTRACEBACK-HEADER) /  MPTBK0E4
                  LENGTH OF QYWTRACEBACK-ENTRY(1)                       MPTBK0E5
           MOVE ZERO TO QYWTRACEBACK-PTR                                MPTBK0E6
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE.      MPTBK0E7
       QYWALLOC-TRACEBACK-X.                                            MPTBK0E8
           EXIT.                                                        MPTBK0E9
                                                                        MPTBK0EA
       QYWFREE-TRACEBACK SECTION.                                       MPTBK0F1
           MOVE QYWRTS-FREEMEM TO QYWRTS-MEM-SVCS-NUM                   MPTBK0F2
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPTBK0F3
                                 QYWRTS-MEM-REQUEST-BLOCK.              MPTBK0F4
           IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE           MPTBK0F5
              GO TO QYWTERMINATE                                        MPTBK0F6
           END-IF.                                                      MPTBK0F7
       QYWFREE-TRACEBACK-X.                                             MPTBK0F8
           EXIT.                                                        MPTBK0F9
                                                                        MPTBK0FA
       QYWSCHEDULE-PSB SECTION.                                         DLDEF05A
           IF QYWRTS-PSB-PTR EQUAL NULL                                 DLDEF06A
             MOVE 0118 TO QYWRTS-ERROR-NUM                              DLDEF06B
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 DLDEF06C
                                             QYWRTS-ERROR-REQUEST-BLOCK DLDEF06D
           ELSE                                                         DLDEF06E
             SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR           DLDEF073
             SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR              DLDEF074
             SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)              DLDEF085
             SET ADDRESS OF QYWPCB-1                                    DLDEF092
               TO QYWPSB-ADDRESS(2)                                     DLDEF093
             SET ADDRESS OF QYWPCB-2                                    DLDEF092
               TO QYWPSB-ADDRESS(3)                                     DLDEF093
           END-IF.                                                      DLDEF09F
       QYWSCHEDULE-PSB-X.                                               DLDEF0A0
           EXIT.                                                        DLDEF0A1
                                                                        DLDEF0A2
       QYWSAVE-WS SECTION.                                              MPSEG0E4
           IF QYWTBK-MIN-ENTRIES <  QYWTRACEBACK-MAX-ENTRIES            MPSEG109
             COMPUTE QYWTBK-UNUSED-ENTRIES                              MPSEG10A
                   = QYWTRACEBACK-MAX-ENTRIES                           MPSEG10B
                   - QYWTRACEBACK-PTR                                   MPSEG10C
             IF QYWTBK-UNUSED-ENTRIES > QYWTBK-MIN-ENTRIES              MPSEG10D
               COMPUTE QYWTRACEBACK-MAX-ENTRIES                         MPSEG10E
                     = QYWTRACEBACK-PTR                                 MPSEG10F
                     + QYWTBK-MIN-ENTRIES                               MPSEG110
               COMPUTE QYWTRACEBACK-TABLE-LL                            MPSEG111
                     = (QYWTRACEBACK-MAX-ENTRIES *                      MPSEG112
                        LENGTH OF QYWTRACEBACK-ENTRY(1))                MPSEG113
                     + LENGTH OF QYWTRACEBACK-HEADER                    MPSEG114
             END-IF                                                     MPSEG115
           END-IF                                                       MPSEG116
           MOVE QYWTRACEBACK-TABLE-LL TO QYWRTS-SS-TRACEBACK-SIZE       MPSEG117
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP                    MPSEG136
           MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP          MPSEG137
           MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY                MPSEG138
           MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW   MPSEG139
           MOVE QYWSEGTR TO QYWRTS-TGT-TRANSACTION                      MPSEG13A
           MOVE QYWRTS-SSM-SAVE-WS TO QYWRTS-SSM-SVCS-NUM               MPSEG13B
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPSEG067
                                 QYWRTS-SSM-REQUEST-BLOCK               MPSEG068
                                 QYWWORDS                               MPSEG069
                                 QYWTRACEBACK-TABLE                     MPSEG07E
                                 QYWMP-QYWM-2                           MPSEG092
                                 QYWMP-QYWM-1                           MPSEG092
           SET QYWRTS-CONTEXT-SAVED TO TRUE.                            MPSEG141
       QYWSAVE-WS-X.                                                    MPSEG142
           EXIT.                                                        MPSEG143
                                                                        MPSEG144
       QYWRESTORE-WS SECTION.                                           MPSEG14B
           COMPUTE QYWRTS-MEM-BYTES                                     MPSEG151
                 = QYWRTS-SS-TRACEBACK-SIZE + 8                         MPSEG152
           MOVE "TRACEBK1" TO QYWRTS-MEM-HANDLE                         MPSEG153
           PERFORM QYWALLOC-TRACEBACK                                   MPSEG154
           MOVE QYWRTS-SSM-RESTORE-WS TO QYWRTS-SSM-SVCS-NUM            MPSEG15A
           SET QYWRTS-SSM-NO-TRUNCATE TO TRUE                           MPSEG15B
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   MPSEG067
                                 QYWRTS-SSM-REQUEST-BLOCK               MPSEG068
                                 QYWWORDS                               MPSEG069
                                 QYWTRACEBACK-TABLE                     MPSEG07E
                                 QYWMP-QYWM-2                           MPSEG092
                                 QYWMP-QYWM-1                           MPSEG092
           MOVE "TRACEBK1" TO QYWTRACEBACK-HANDLE                       MPSEG162
           PERFORM QYWREFRESH-STORAGE.                                  MPSEG19D
       QYWRESTORE-WS-X.                                                 MPSEG19E
           EXIT.                                                        MPSEG19F
                                                                        MPSEG1A0
       QYWCONTROL SECTION.                                              APZOR004
           IF NOT QYWRTS-SET                                            APZOR005
             PERFORM QYWMASTER                                          APZOR006
           ELSE                                                         APZOR007
             MOVE QYWRTS-PGM-NAME TO QYWCALLER                          APZOR008
             PERFORM QYWDEPENDENT                                       APZOR009
             MOVE QYWCALLER TO QYWRTS-PGM-NAME                          APZOR00A
           END-IF.                                                      APZOR00B
       QYWCONTROL-X.                                                    APZOR00C
           EXIT.                                                        APZOR00D
                                                                        APZOR00E
       QYWDEPENDENT SECTION.                                            APZOR012
           SET QYWAPP-CALLER-PROFILE TO NULL                            APZOR013
           PERFORM QYWAPPL-IDENTIFY                                     APZOR014
           IF QYWRTS-TERMINATE-ON-ERROR                                 APZOR015
             GO TO QYWDEPENDENT-X                                       APZOR016
           END-IF                                                       APZOR017
           PERFORM QYWEXTERNAL-INITIALIZATION                           APZOR018
           IF QYWRTS-TERMINATE-ON-ERROR                                 APZOR019
             GO TO QYWDEPENDENT-X                                       APZOR01A
           END-IF                                                       APZOR01B
           IF QYWRTS-IN-CONTEXT-NOT-SAVED                               APZOR01C
             PERFORM QYWINITIALIZE-STORAGE                              APZOR01D
             PERFORM QYWREFRESH-STORAGE                                 APZOR01E
             PERFORM QYWINITIALIZE-MAPS                                 APZOR01F
             IF QYWRTS-TERMINATE-ON-ERROR                               APZOR020
               GO TO QYWDEPENDENT-X                                     APZOR021
             END-IF                                                     APZOR022
           END-IF                                                       APZOR023
           IF QYWRTS-IN-HELP-ACTIVE                                     APZOR024
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE                      APZOR025
           ELSE                                                         APZOR026
             SET QYWRTS-EXECUTE TO TRUE                                 APZOR027
           END-IF                                                       APZOR028
           PERFORM QYWRUN-PROCESSES.                                    APZOR029
       QYWDEPENDENT-X.                                                  APZOR02A
           EXIT.                                                        APZOR02B
                                                                        APZOR02C
       QYWMASTER SECTION.                                               APZOR030
           MOVE LOW-VALUES TO QYWRTS-CONTROL-BLOCK                      APZOR031
           CALL "UQKASADR" USING QYWCTL-SPA-IO-AREA                     APZOR032
                                 QYWRTS-SPA-PTR                         APZOR033
           MOVE 100 TO QYWRTS-SPA-LEN                                   APZOR034
           CALL "UQKASADR" USING QYWCTL-MSG-IO-AREA                     APZOR035
                                 QYWRTS-MS-IO-PTR                       APZOR036
           MOVE +32767  TO QYWRTS-MS-IO-LEN                             APZOR037
           SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR            APZOR038
           SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR          APZOR039
           PERFORM QYWAPPL-IDENTIFY                                     APZOR03A
           SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE               APZOR03B
           PERFORM QYWEXTERNAL-INITIALIZATION                           APZOR03C
           IF QYWRTS-TERMINATE-ON-ERROR                                 APZOR03D
             PERFORM QYWGET-INPUT-MESSAGE                               APZOR03E
             PERFORM QYWREPORT-ERRS-ON-TERMINATN                        APZOR03F
           ELSE                                                         APZOR040
             PERFORM QYWAPPLC-SEGMENT-PROCESSING                        APZOR041
               UNTIL QYWRTS-IN-NO-MORE-MSG                              APZOR042
                  OR QYWRTS-TERMINATE-ON-ERROR                          APZOR043
           END-IF                                                       APZOR044
           CALL "UQKASTRM" USING QYWRTS-CONTROL-BLOCK                   APZOR045
           MOVE SPACES TO QYWRTS-LITERAL                                APZOR046
           SET QYWRTS-RTS-ADDR TO NULL.                                 APZOR047
       QYWMASTER-X.                                                     APZOR048
           EXIT.                                                        APZOR049
                                                                        APZOR04A
       QYWAPPL-IDENTIFY SECTION.                                        APIDN004
           IF NOT QYWRTS-SET                                            APIDN005
             MOVE SPACES TO QYWLTERM                                    APIDN006
             MOVE ALL "*" TO QYWUSR QYWUSRID                            APIDN007
           END-IF                                                       APIDN008
           SET QYWAPP-CURS-BLK-PTR TO NULL                              APIDN009
           SET QYWAPP-LAST-MAPBUF-PTR TO NULL                           APIDN00A
           SET QYWAPP-FIRST-MAPBUF-PTR TO NULL                          APIDN00B
           SET QYWAPP-ROWS-USED-PTR TO NULL                             APIDN00C
           SET QYWAPP-MAPG-MOD-PTR TO NULL                              APIDN00D
           SET QYWAPP-HELPG-MOD-PTR TO NULL                             APIDN00E
           SET QYWRTS-IDENTIFY-APPL TO TRUE                             APIDN00F
           MOVE "QYWINITIALIZE" TO QYWRTS-PRC-NAME                      APIDN010
           CALL "UQKASADR" USING QYWRTS-CONTROL-BLOCK                   APIDN011
                                 QYWAPP-RTS-PTR                         APIDN012
           MOVE QYWAPP-APPL-NAME TO QYWRTS-PGM-NAME                     APIDN013
           CALL "UQKASADR" USING QYWWORDS                               APIDN014
                                 QYWAPP-QYW-WORDS-PTR                   APIDN015
           CALL "UQKASADR" USING QYWMP-QYWM-1                           APIDN016
                                 QYWAPP-1ST-MAP-PTR                     APIDN017
           CALL "UQKASADR" USING QYWAPP-PROFILE                         APIDN018
                                 QYWRTS-CURR-PROFILE                    APIDN019
           CONTINUE.                                                    APIDN01A
       QYWAPPL-IDENTIFY-X.                                              APIDN01B
           EXIT.                                                        APIDN01C
                                                                        APIDN01D
       QYWINITIALIZE-STORAGE SECTION.                                   APINT004
           MOVE SPACES TO QYWWORDS-I                                    APINT005
           MOVE 1 TO QYWCNVCM                                           APINT006
           MOVE ZERO TO QYWFEC QYWRCODE QYWREPLY                        APINT007
           MOVE ZERO TO QYWDLERR QYWSQISL QYWOVER QYWOVERS              APINT008
           MOVE "MAINPSB" TO QYWDLPSB                                   APINT009
           SET QYWSEGM-DEFINED TO TRUE                                  APINT00A
           MOVE SPACES TO QYWDESTP                                      APINT00B
           MOVE "N" TO QYWAPP-QYWDESTP-DIFF                             APINT00C
           MOVE "N" TO QYWAPP-QYWDESTP-CHANGED                          APINT00D
           CONTINUE.                                                    APINT00E
       QYWINITIALIZE-STORAGE-X.                                         APINT00F
           EXIT.                                                        APINT010
                                                                        APINT011
       QYWREFRESH-STORAGE SECTION.                                      APINT015
           MOVE ZERO TO QYWDLCER QYWDLCON QYWDLRST                      APINT016
           MOVE ZERO TO QYWREPLY                                        APINT017
           MOVE ZERO TO QYWTST QYWDLLEV QYWDLSSG                        APINT018
           MOVE ZERO TO QYWMNO QYWDLKYL                                 APINT019
           MOVE SPACES TO QYWDLSTC QYWDLDBD QYWDLKEY QYWDLPRO QYWDLSEG  APINT01A
           MOVE SPACES TO QYWMSG OF QYWWORDS                            APINT01B
           MOVE "N" TO QYWMNO-MSG-FILE-SW                               APINT01C
           MOVE LOW-VALUES TO QYWSQLCA                                  APINT01D
           MOVE "SQLCA" TO QYWSQNAM                                     APINT01E
           MOVE +136 TO QYWSQABC                                        APINT01F
           MOVE ZERO TO QYWSQCOD QYWSQRRL                               APINT020
           MOVE ZERO TO QYWSQRD1 QYWSQRD2 QYWSQRD3                      APINT021
           MOVE ZERO TO QYWSQRD4 QYWSQRD5 QYWSQRD6                      APINT022
           IF NOT QYWRTS-SET OR NOT QYWRTS-TERMINATE                    APINT023
             MOVE SPACES TO QYWRTS-DXFR-APPLID                          APINT024
             SET QYWRTS-XFER-MAP-PTR TO NULL                            APINT025
             SET QYWRTS-DXFR-XFER-REC-PTR TO NULL                       APINT026
             MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN                      APINT027
           END-IF.                                                      APINT028
       QYWREFRESH-STORAGE-X.                                            APINT029
           EXIT.                                                        APINT02A
                                                                        APINT02B
       QYWEXTERNAL-INITIALIZATION SECTION.                              APINT02F
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-2                        APINT030
                 = LENGTH OF QYWMP-QYWM-2 - 8                           APINT031
           COMPUTE QYWMAP-LENGTH OF QYWMP-QYWM-1                        APINT032
                 = LENGTH OF QYWMP-QYWM-1 - 8                           APINT033
           SET QYWMSR-EXT-DATA-PTR TO QYWRTS-MS-IO-PTR                  APINT034
           IF NOT QYWRTS-SET OR                                         APINT035
              QYWRTS-INIT-PROFILE NOT = QYWRTS-CURR-PROFILE             APINT036
             CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK                 APINT037
           END-IF                                                       APINT038
           PERFORM QYWSCHEDULE-PSB                                      APINT039
           IF QYWRTS-TERMINATE-ON-ERROR                                 APINT03A
             GO TO QYWEXTERNAL-INITIALIZATION-X                         APINT03B
           END-IF                                                       APINT03C
           SET ADDRESS OF QYWIOP-NLS-INDEP-CTL-BLOCK TO                 APINT03D
            QYWRTS-IOP-TABLE-PTR                                        APINT03D
           SET ADDRESS OF QYWIOE-NLS-DEP-CTL-BLOCK TO                   APINT03E
            QYWRTS-DOP-TABLE-PTR                                        APINT03E
           IF NOT QYWRTS-TERMINATE                                      APINT03F
             SET QYWRTS-EXECUTE TO TRUE                                 APINT040
           END-IF.                                                      APINT041
       QYWEXTERNAL-INITIALIZATION-X.                                    APINT042
           EXIT.                                                        APINT043
                                                                        APINT044
       QYWINITIALIZE-MAPS SECTION.                                      APINT048
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID              APINT049
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APINT04A
                                           QYWMSR-REQUEST-BLOCK         APINT04B
                                           QYWMP-QYWM-2                 APINT04C
           IF QYWRTS-TERMINATE-ON-ERROR                                 APINT04D
             GO TO QYWINITIALIZE-MAPS-X                                 APINT04E
           END-IF                                                       APINT04F
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APINT050
                                           QYWMSR-REQUEST-BLOCK         APINT051
                                           QYWMP-QYWM-1                 APINT052
           IF QYWRTS-TERMINATE-ON-ERROR                                 APINT053
             GO TO QYWINITIALIZE-MAPS-X                                 APINT054
           END-IF                                                       APINT055
           CONTINUE.                                                    APINT056
       QYWINITIALIZE-MAPS-X.                                            APINT057
           EXIT.                                                        APINT058
                                                                        APINT059
       QYWAPPLC-SEGMENT-PROCESSING SECTION.                             APCTL004
           IF NOT QYWRTS-TERMINATE-ON-ERROR                             APCTL005
             PERFORM QYWGATHER-INPUT                                    APCTL006
           END-IF                                                       APCTL007
           IF NOT QYWRTS-TERMINATE-ON-ERROR AND                         APCTL008
              QYWRTS-IN-NO-MORE-MSG                                     APCTL009
             GO TO QYWAPPLC-SEGMENT-PROCESSING-X                        APCTL00A
           END-IF                                                       APCTL00B
           IF NOT QYWRTS-TERMINATE-ON-ERROR                             APCTL00C
             PERFORM QYWPROCESS-INPUT-MESSAGE                           APCTL00D
           END-IF                                                       APCTL00E
           IF NOT QYWRTS-TERMINATE-ON-ERROR                             APCTL00F
             PERFORM QYWDISPATCH-OUTPUT                                 APCTL010
           END-IF                                                       APCTL011
           IF QYWRTS-TERMINATE-ON-ERROR                                 APCTL012
             PERFORM QYWREPORT-ERRS-ON-TERMINATN                        APCTL013
           END-IF                                                       APCTL014
           IF NOT QYWRTS-IN-NO-MORE-MSG AND                             APCTL015
              NOT QYWRTS-TERMINATE-ON-ERROR                             APCTL016
             MOVE QYWRTS-RESET-POSITION TO QYWRTS-SVCS-NUM              APCTL017
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APCTL018
                                   QYWRTS-REQUEST-BLOCK                 APCTL019
             IF QYWRTS-TERMINATE-ON-ERROR                               APCTL01A
               GO TO QYWAPPLC-SEGMENT-PROCESSING-X                      APCTL01B
             END-IF                                                     APCTL01C
             SET QYWRTS-EXECUTE TO TRUE                                 APCTL01D
             SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE                     APCTL01E
           END-IF.                                                      APCTL01F
       QYWAPPLC-SEGMENT-PROCESSING-X.                                   APCTL020
           EXIT.                                                        APCTL021
                                                                        APCTL022
       QYWPERFORM-APPLICATION SECTION.                                  APCTL026
           PERFORM QYWRUN-PROCESSES                                     APCTL027
           CONTINUE.                                                    APCTL028
       QYWPERFORM-APPLICATION-X.                                        APCTL029
           EXIT.                                                        APCTL02A
                                                                        APCTL02B
       QYWRUN-PROCESSES SECTION.                                        APCTL02F
           SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE                       APCTL030
           IF QYWRTS-IN-CONTEXT-SAVED                                   APCTL031
             PERFORM QYWRESTORE-WS                                      APCTL032
           END-IF                                                       APCTL033
           SET QYWRTS-WSR-NOT-SAVED TO TRUE                             APCTL034
           GO TO QYWBEGIN-PROCESSES.                                    APCTL035
       QYWRUN-PROCESSES-X.                                              APCTL036
           EXIT.                                                        APCTL037
                                                                        APCTL038
       QYWLOCATE-SSM-CONTROL-RECORD SECTION.                            APSEG0A2
           IF NOT QYWCTL-SPA-1ST-TIME AND QYWMAP-SSM-FILL-CHAR          APSEG0CE
             SET QYWCTL-SPABYTE-MAP-LOST-SSM TO TRUE                    APSEG0CF
             MOVE QYWCTL-SPA-IO-BYTE (6)                                APSEG0D0
               TO QYWMAP-SSM-STATUS                                     APSEG0D1
           ELSE                                                         APSEG0D2
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE                     APSEG0D3
           END-IF                                                       APSEG0D4
           MOVE QYWMAP-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE             APSEG0E5
           IF QYWRTS-SSM-INVALID                                        APSEG0EA
             GO TO QYWLOCATE-SSM-CONTROL-RECORD-X                       APSEG0EB
           END-IF                                                       APSEG0EC
           SET QYWCTL-SSM-SUB TO 1                                      APSEG0ED
           SEARCH QYWCTL-SSM-STATUS-ENTRY VARYING QYWCTL-SSM-SUB        APSEG0EE
             AT END                                                     APSEG0EF
               SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE                 APSEG0F5
               GO TO QYWLOCATE-SSM-CONTROL-RECORD-X                     APSEG0FA
             WHEN QYWRTS-SSM-STATUS-BYTE =                              APSEG0FB
                  QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)              APSEG0FC
               SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB                APSEG0FD
               SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE                 APSEG10E
             WHEN QYWRTS-SSM-STATUS-BYTE =                              APSEG10F
                  QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)          APSEG110
               SET QYWCTL-SSM-STATUS-N TO QYWCTL-SSM-SUB                APSEG111
               SET QYWCTL-SPABYTE-MSG-SAVED TO TRUE                     APSEG112
               MOVE QYWCTL-SSM-STATUS-ENTRY (QYWCTL-SSM-SUB)            APSEG113
                 TO QYWCTL-SPABYTE-SAVED-SSM-BYTE                       APSEG114
           END-SEARCH                                                   APSEG118
           SUBTRACT 1 FROM QYWCTL-SSM-STATUS-N                          APSEG119
           SET QYWRTS-SSM-INVALID TO TRUE                               APSEG11A
           IF QYWCTL-SSM-STATUS-N >= 16                                 APSEG11B
             SET QYWRTS-IN-CONTEXT-SAVED TO TRUE                        APSEG11C
             SUBTRACT 16 FROM QYWCTL-SSM-STATUS-N                       APSEG11D
           END-IF                                                       APSEG11E
           IF QYWCTL-SSM-STATUS-N >= 8                                  APSEG11F
             SET QYWRTS-IN-OUTPUT-MSG-SAVED TO TRUE                     APSEG120
             SUBTRACT 8 FROM QYWCTL-SSM-STATUS-N                        APSEG121
           END-IF                                                       APSEG122
           IF QYWCTL-SSM-STATUS-N >= 4                                  APSEG123
             SET QYWRTS-IN-HELP-ACTIVE TO TRUE                          APSEG124
             SUBTRACT 4 FROM QYWCTL-SSM-STATUS-N                        APSEG125
           END-IF                                                       APSEG126
           IF QYWCTL-SSM-STATUS-N >= 2                                  APSEG127
             SET QYWRTS-IN-WSR-SAVED TO TRUE                            APSEG128
             SUBTRACT 2 FROM QYWCTL-SSM-STATUS-N                        APSEG129
           END-IF                                                       APSEG12A
           IF QYWCTL-SSM-STATUS-N >= 1                                  APSEG12D
             SET QYWRTS-IN-XFER-MAP-SAVED TO TRUE                       APSEG12E
           END-IF                                                       APSEG137
           IF QYWRTS-IN-CONTEXT-SAVED OR                                APSEG138
              QYWRTS-IN-XFER-MAP-SAVED OR                               APSEG139
              QYWRTS-IN-WSR-SAVED OR                                    APSEG13A
              QYWRTS-IN-HELP-ACTIVE OR                                  APSEG13B
              QYWRTS-IN-OUTPUT-MSG-SAVED                                APSEG13C
             MOVE QYWRTS-SSM-LOCATE TO QYWRTS-SSM-SVCS-NUM              APSEG13D
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APSEG13E
                                   QYWRTS-SSM-REQUEST-BLOCK             APSEG13F
             MOVE QYWRTS-CTL-REQUEST TO QYWCTL-SPABYTE-SAVED-CTL-REQ    APSEG146
           END-IF.                                                      APSEG1BC
       QYWLOCATE-SSM-CONTROL-RECORD-X.                                  APSEG1BD
           EXIT.                                                        APSEG1BE
                                                                        APSEG1BF
       QYWESTABLISH-SSM-STATUS SECTION.                                 APSEG1CE
           MOVE 1 TO QYWCTL-SSM-STATUS-N                                APSEG1CF
           IF QYWRTS-XFER-MAP-SAVED                                     APSEG1D0
             ADD 1 TO QYWCTL-SSM-STATUS-N                               APSEG1D1
           END-IF                                                       APSEG1D2
           IF QYWRTS-WSR-SAVED                                          APSEG1D3
             ADD 2 TO QYWCTL-SSM-STATUS-N                               APSEG1D4
           END-IF                                                       APSEG1D5
           IF QYWRTS-HELP-ACTIVE                                        APSEG1D6
             ADD 4 TO QYWCTL-SSM-STATUS-N                               APSEG1D7
           END-IF                                                       APSEG1D8
           IF QYWRTS-OUTPUT-MSG-SAVED                                   APSEG1D9
             ADD 8 TO QYWCTL-SSM-STATUS-N                               APSEG1DA
           END-IF                                                       APSEG1DB
           IF QYWRTS-CONTEXT-SAVED                                      APSEG1DC
             ADD 16 TO QYWCTL-SSM-STATUS-N                              APSEG1DD
           END-IF                                                       APSEG1DE
           SET QYWCTL-SSM-SUB TO QYWCTL-SSM-STATUS-N                    APSEG1DF
           MOVE QYWCTL-SSM-STATUS-ENTRY(QYWCTL-SSM-SUB)                 APSEG1E0
             TO QYWRTS-SSM-STATUS-BYTE                                  APSEG1E1
           MOVE QYWRTS-SSM-STATUS-BYTE TO QYWMAP-SSM-STATUS             APSEG1F0
           MOVE LOW-VALUES TO QYWMAP-SSM-STATUS-ATTR                    APSEG1F1
           CONTINUE.                                                    APSEG1F6
       QYWESTABLISH-SSM-STATUS-X.                                       APSEG1F7
           EXIT.                                                        APSEG1F8
                                                                        APSEG1F9
       QYWGATHER-INPUT SECTION.                                         APIIP004
           SET QYWRTS-IN-NO-INPUT-YET TO TRUE                           APIIP005
           MOVE ALL "N" TO QYWRTS-SSM-IN-STATUS                         APIIP006
           SET QYWRTS-IN-WSR-REC-PTR TO NULL                            APIIP007
           MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN                           APIIP008
           MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME                APIIP009
           SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR            APIIP00A
           SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR          APIIP00B
           MOVE SPACES TO QYWMAP-HEADER                                 APIIP00C
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE                          APIIP00D
           PERFORM QYWGET-INPUT-MESSAGE                                 APIIP00E
           IF QYWRTS-IN-NO-MORE-MSG OR QYWRTS-TERMINATE-ON-ERROR        APIIP00F
             GO TO QYWGATHER-INPUT-X                                    APIIP010
           END-IF                                                       APIIP011
           IF QYWMAP-IS-A-MAP AND                                       APIIP012
              QYWMAP-Z2 NOT = X"00"                                     APIIP013
             SET QYWRTS-IN-MAP TO TRUE                                  APIIP014
             PERFORM QYWLOCATE-SSM-CONTROL-RECORD                       APIIP015
           ELSE                                                         APIIP016
             SET QYWRTS-IN-MSG TO TRUE                                  APIIP017
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE                     APIIP018
           END-IF.                                                      APIIP019
       QYWGATHER-INPUT-X.                                               APIIP01A
           EXIT.                                                        APIIP01B
                                                                        APIIP01C
       QYWGET-INPUT-MESSAGE SECTION.                                    APIIP020
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-SPA-PTR              APIIP021
           MOVE QYWHQU-GU TO QYWCTL-GET-FUNC                            APIIP022
           PERFORM QYWGET-FROM-IO-PCB                                   APIIP023
           IF QYWRTS-TERMINATE-ON-ERROR                                 APIIP024
             GO TO QYWGET-INPUT-MESSAGE-X                               APIIP025
           END-IF                                                       APIIP026
           COMPUTE QYWCTL-SPA-IO-LEN =                                  APIIP027
             QYWCTL-SPA-IO-LL - LENGTH OF QYWCTL-SPA-IO-HEADER          APIIP028
           IF QYWCTL-SPA-IO-DATA = LOW-VALUES                           APIIP029
             SET QYWCTL-SPA-1ST-TIME TO TRUE                            APIIP02A
             MOVE SPACES TO QYWCTL-SPA-IO-DATA                          APIIP02B
           ELSE                                                         APIIP02C
             SET QYWCTL-SPA-NOT-1ST-TIME TO TRUE                        APIIP02D
           END-IF                                                       APIIP02E
           IF QYWPCB-STC-0 NOT = SPACES                                 APIIP02F
             GO TO QYWGET-INPUT-MESSAGE-X                               APIIP030
           END-IF                                                       APIIP031
           MOVE QYWCTL-SPA-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION   APIIP032
           SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-MS-IO-PTR            APIIP033
           MOVE QYWHQU-GN TO QYWCTL-GET-FUNC                            APIIP034
           PERFORM QYWGET-FROM-IO-PCB                                   APIIP035
           IF QYWRTS-TERMINATE-ON-ERROR                                 APIIP036
             GO TO QYWGET-INPUT-MESSAGE-X                               APIIP037
           END-IF                                                       APIIP038
           IF QYWPCB-STC-0 = "QD"                                       APIIP039
             MOVE LENGTH OF QYWNOMAP-HEADER TO QYWNOMAP-LL              APIIP03A
             MOVE ZERO TO QYWNOMAP-ZZ-BIN                               APIIP03B
             MOVE QYWCTL-SPA-IO-TRANCODE TO QYWNOMAP-TRANCODE           APIIP03C
           ELSE                                                         APIIP03D
             IF QYWCTL-SPA-1ST-TIME                                     APIIP03E
               MOVE QYWCTL-SPA-IO-TRANCODE TO QYWCTL-TRAN-TST-FIELD     APIIP03F
               MOVE ZERO TO QYWCTL-ADJUST-LEN                           APIIP040
               INSPECT QYWCTL-TRAN-TST-FIELD                            APIIP041
                   TALLYING QYWCTL-ADJUST-LEN                           APIIP042
                   FOR ALL SPACE AFTER SPACE                            APIIP043
               COMPUTE QYWCTL-ADJUST-LEN = 9 - QYWCTL-ADJUST-LEN        APIIP044
               MOVE QYWCTL-MSG-IO-LL TO QYWCTL-FROM-POS                 APIIP045
               COMPUTE QYWCTL-TO-POS =                                  APIIP046
                 QYWCTL-FROM-POS + QYWCTL-ADJUST-LEN                    APIIP047
               PERFORM UNTIL QYWCTL-FROM-POS < 5                        APIIP048
                 MOVE QYWCTL-MSG-IO-AREA(QYWCTL-FROM-POS:1)             APIIP049
                   TO QYWCTL-MSG-IO-AREA(QYWCTL-TO-POS:1)               APIIP04A
                 SUBTRACT 1 FROM QYWCTL-FROM-POS                        APIIP04B
                 SUBTRACT 1 FROM QYWCTL-TO-POS                          APIIP04C
               END-PERFORM                                              APIIP04D
               MOVE QYWCTL-TRAN-TST-FIELD(1:QYWCTL-ADJUST-LEN)          APIIP04E
                 TO QYWCTL-MSG-IO-AREA(5:QYWCTL-ADJUST-LEN)             APIIP04F
               COMPUTE QYWCTL-MSG-IO-LL =                               APIIP050
                 QYWCTL-MSG-IO-LL + QYWCTL-ADJUST-LEN                   APIIP051
             END-IF                                                     APIIP052
           END-IF.                                                      APIIP053
       QYWGET-INPUT-MESSAGE-X.                                          APIIP054
           EXIT.                                                        APIIP055
                                                                        APIIP056
       QYWGET-FROM-IO-PCB SECTION.                                      APIIP05A
           CALL "CBLTHQU" USING QYWCTL-GET-FUNC                         APIIP05B
                                QYWPCB-IO-0                             APIIP05C
                                QYWCTL-IO-AREA                          APIIP05D
           IF QYWPCB-STC-0 NOT = SPACES AND                             APIIP05E
              QYWPCB-STC-0 NOT = "QC" AND                               APIIP05F
              QYWPCB-STC-0 NOT = "QD"                                   APIIP060
             MOVE 0 TO QYWCTL-WORK-PCB-NUM                              APIIP061
             MOVE 9003 TO QYWRTS-ERROR-NUM                              APIIP062
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIIP063
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIIP064
                                   QYWCTL-GET-FUNC                      APIIP065
                                   BY CONTENT QYWPCB-IO-0               APIIP066
                                   BY REFERENCE QYWCTL-WORK-PCB-NUM     APIIP067
             GO TO QYWGET-FROM-IO-PCB-X                                 APIIP068
           END-IF                                                       APIIP069
           IF QYWPCB-STC-0 = "QC"                                       APIIP06A
             SET QYWRTS-IN-NO-MORE-MSG TO TRUE                          APIIP06B
           END-IF                                                       APIIP06C
           IF QYWPCB-STC-0 = SPACES AND                                 APIIP06D
              QYWCTL-GET-FUNC = QYWHQU-GU                               APIIP06E
             MOVE QYWPCB-MSGNO-0 TO QYWRTS-TASKID                       APIIP06F
             MOVE QYWPCB-LTERM-0 TO QYWLTERM                            APIIP070
             MOVE QYWPCB-USER-0  TO QYWUSR                              APIIP071
                                    QYWUSRID                            APIIP072
           END-IF.                                                      APIIP073
       QYWGET-FROM-IO-PCB-X.                                            APIIP074
           EXIT.                                                        APIIP075
                                                                        APIIP076
       QYWPROCESS-INPUT-MESSAGE SECTION.                                APICL004
           SET QYWRTS-EXECUTE TO TRUE                                   APICL005
           MOVE ALL "N" TO QYWRTS-SSM-STATUS                            APICL006
           MOVE SPACES TO QYWRTS-QYWMSG                                 APICL007
           SET QYWRTS-DXFR-XFER-REC-PTR TO NULL                         APICL008
           MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN                        APICL009
           SET QYWRTS-XFER-MAP-PTR TO NULL                              APICL00A
           MOVE QYWRTS-TRANSACTION TO QYWRTS-TGT-TRANSACTION            APICL00B
           MOVE SPACES TO QYWRTS-DXFR-APPLID                            APICL00C
           MOVE SPACES TO QYWRTS-FIRST-PRINT-MSP                        APICL00D
           IF QYWRTS-IN-MSG                                             APICL00E
             PERFORM QYWHANDLE-NON-MAP-MSG                              APICL00F
           ELSE                                                         APICL010
             PERFORM QYWHANDLE-MAP-MSG                                  APICL011
           END-IF.                                                      APICL012
       QYWPROCESS-INPUT-MESSAGE-X.                                      APICL013
           EXIT.                                                        APICL014
                                                                        APICL015
       QYWHANDLE-NON-MAP-MSG SECTION.                                   APICL019
           SET QYWRTS-CURR-PROFILE TO QYWRTS-INIT-PROFILE               APICL01A
           PERFORM QYWINITIALIZE-STORAGE                                APICL01B
           PERFORM QYWREFRESH-STORAGE                                   APICL01C
           SET QYWRTS-INIT-FIRST-MAP TO TRUE                            APICL01D
           CALL "UQKASADR" USING                                        APICL01E
                                 QYWAPP-PROFILE                         APICL01F
                                 QYWRTS-CURR-PROFILE                    APICL020
           MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP                    APICL021
           SET QYWRTS-FIRST-MAP TO TRUE                                 APICL022
           SET QYWMSR-SET-CLEAR TO TRUE                                 APICL023
           MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID              APICL024
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APICL025
                                         QYWMSR-REQUEST-BLOCK           APICL026
                                         QYWMP-QYWM-1                   APICL027
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL028
             GO TO QYWHANDLE-NON-MAP-MSG-X                              APICL029
           END-IF                                                       APICL02A
           MOVE QYWRTS-FORMAT-OUTPUT TO QYWMSR-FUNCTION-ID              APICL02B
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APICL02C
                                         QYWMSR-REQUEST-BLOCK           APICL02D
                                         QYWMP-QYWM-1.                  APICL02E
       QYWHANDLE-NON-MAP-MSG-X.                                         APICL02F
           EXIT.                                                        APICL030
                                                                        APICL031
       QYWHANDLE-MAP-MSG SECTION.                                       APICL035
           IF QYWRTS-IN-CONTEXT-NOT-SAVED                               APICL036
             MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME              APICL037
             MOVE QYWAPP-MAP-GROUP TO QYWRTS-MAP-GROUP                  APICL038
             MOVE QYWAPP-HELP-MAP-GROUP TO QYWRTS-HELP-MAP-GROUP        APICL039
             MOVE QYWAPP-HELP-PF-KEY TO QYWRTS-HELP-PF-KEY              APICL03A
             MOVE QYWAPP-PF1-12-IS-PF13-24 TO QYWRTS-PF-KEYS-EQUATED-SW APICL03B
           END-IF                                                       APICL03C
           IF QYWCTL-SPABYTE-MAP-LOST-SSM AND                           APICL03D
              QYWRTS-IN-HELP-INACTIVE AND                               APICL03E
              QYWRTS-IN-OUTPUT-MSG-NOT-SAVED                            APICL03F
             IF QYWCTL-SPABYTE-MSG-SAVED                                APICL040
               MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM            APICL041
               MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID                    APICL042
               MOVE +147 TO QYWRTS-MSG-NUM                              APICL043
               MOVE +78 TO QYWRTS-MSG-WIDTH                             APICL044
                           QYWRTS-MSG-BUF-LENGTH                        APICL045
               SET QYWRTS-MSG-INCLUDE-ID TO TRUE                        APICL046
               SET QYWRTS-MSG-RETURN-ON-ERROR TO TRUE                   APICL047
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APICL048
                                     QYWRTS-MSG-REQUEST-BLOCK           APICL049
                                     QYWRTS-QYWMSG                      APICL04A
               IF QYWRTS-IN-CONTEXT-SAVED                               APICL04B
                 SET QYWRTS-CONTEXT-SAVED TO TRUE                       APICL04C
               END-IF                                                   APICL04D
               IF QYWRTS-IN-WSR-SAVED                                   APICL04E
                 SET QYWRTS-WSR-SAVED TO TRUE                           APICL04F
               END-IF                                                   APICL050
               IF QYWRTS-IN-XFER-MAP-SAVED                              APICL051
                 SET QYWRTS-XFER-MAP-SAVED TO TRUE                      APICL052
               END-IF                                                   APICL053
             ELSE                                                       APICL054
               MOVE 146 TO QYWRTS-ERROR-NUM                             APICL055
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APICL056
                                     QYWRTS-ERROR-REQUEST-BLOCK         APICL057
             END-IF                                                     APICL058
             GO TO QYWHANDLE-MAP-MSG-X                                  APICL059
           ELSE                                                         APICL05A
             SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE                     APICL05B
           END-IF                                                       APICL05C
           IF QYWRTS-IN-OUTPUT-MSG-SAVED                                APICL05D
             PERFORM QYWHANDLE-RTN-FROM-ERROR-MAP                       APICL05E
             GO TO QYWHANDLE-MAP-MSG-X                                  APICL05F
           END-IF                                                       APICL060
           PERFORM QYWHANDLE-QYWAID                                     APICL061
           IF QYWAID-HELP                                               APICL062
             PERFORM QYWHANDLE-HELP-REQUEST                             APICL063
           ELSE                                                         APICL064
             IF QYWRTS-IN-HELP-ACTIVE                                   APICL065
               PERFORM QYWHANDLE-RETURN-FROM-HELP                       APICL066
             ELSE                                                       APICL067
               IF QYWRTS-IN-CONTEXT-SAVED                               APICL068
                 PERFORM QYWPERFORM-APPLICATION                         APICL069
               ELSE                                                     APICL06A
                 PERFORM QYWHANDLE-FIRST-MAP                            APICL06B
               END-IF                                                   APICL06C
             END-IF                                                     APICL06D
           END-IF.                                                      APICL06E
       QYWHANDLE-MAP-MSG-X.                                             APICL06F
           EXIT.                                                        APICL070
                                                                        APICL071
       QYWHANDLE-QYWAID SECTION.                                        APICL075
           MOVE QYWMAP-QYWAID TO QYWAID                                 APICL076
           IF QYWRTS-PF-KEYS-EQUATED                                    APICL077
             IF QYWMAP-QYWAID NOT = SPACES                              APICL078
               MOVE QYWMAP-QYWAID TO QYWCTL-QYWAID                      APICL079
               IF QYWCTL-QYWAID > 12                                    APICL07A
                 SUBTRACT 12 FROM QYWCTL-QYWAID                         APICL07B
                 MOVE QYWCTL-QYWAID TO QYWMAP-QYWAID                    APICL07C
               END-IF                                                   APICL07D
             END-IF                                                     APICL07E
             IF QYWMAP-HELP-PF-KEY NOT = SPACES                         APICL07F
               MOVE QYWMAP-HELP-PF-KEY TO QYWCTL-QYWAID                 APICL080
               IF QYWCTL-QYWAID > 12                                    APICL081
                 SUBTRACT 12 FROM QYWCTL-QYWAID                         APICL082
                 MOVE QYWCTL-QYWAID TO QYWMAP-HELP-PF-KEY               APICL083
               END-IF                                                   APICL084
             END-IF                                                     APICL085
             PERFORM                                                    APICL086
               VARYING QYWCTL-INDEX                                     APICL087
                  FROM 1 BY 1                                           APICL088
                  UNTIL QYWCTL-INDEX > 5                                APICL089
               IF QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX) NOT = SPACES      APICL08A
                 MOVE QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)               APICL08B
                   TO QYWCTL-QYWAID                                     APICL08C
                 IF QYWCTL-QYWAID > 12                                  APICL08D
                   SUBTRACT 12 FROM QYWCTL-QYWAID                       APICL08E
                   MOVE QYWCTL-QYWAID                                   APICL08F
                     TO QYWMAP-BYPASS-PF-KEY (QYWCTL-INDEX)             APICL090
                 END-IF                                                 APICL091
               END-IF                                                   APICL092
             END-PERFORM                                                APICL093
           END-IF                                                       APICL094
           SET QYWAID-NO-HELP TO TRUE                                   APICL095
           IF QYWMAP-HELP-MAP-NAME = SPACES                             APICL096
             GO TO QYWHANDLE-QYWAID-X                                   APICL097
           END-IF                                                       APICL098
           IF (QYWMAP-HELP-PF-KEY NOT = SPACES AND                      APICL099
               QYWMAP-HELP-PF-KEY = QYWMAP-QYWAID) OR                   APICL09A
              (QYWMAP-HELP-PF-KEY = SPACES AND                          APICL09B
               QYWRTS-HELP-PF-KEY = QYWMAP-QYWAID)                      APICL09C
             SET QYWAID-HELP TO TRUE                                    APICL09D
           END-IF.                                                      APICL09E
       QYWHANDLE-QYWAID-X.                                              APICL09F
           EXIT.                                                        APICL0A0
                                                                        APICL0A1
       QYWHANDLE-RTN-FROM-ERROR-MAP SECTION.                            APICL0A5
           MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM           APICL0A6
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APICL0A7
                                 QYWRTS-SSM-REQUEST-BLOCK               APICL0A8
                                 QYWMAP-IO-AREA                         APICL0A9
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL0AA
             GO TO QYWHANDLE-RTN-FROM-ERROR-MAP-X                       APICL0AB
           END-IF                                                       APICL0AC
           SET QYWRTS-ERR-REDISPLAY TO TRUE                             APICL0AD
           IF QYWRTS-IN-CONTEXT-SAVED                                   APICL0AE
             SET QYWRTS-CONTEXT-SAVED TO TRUE                           APICL0AF
           END-IF                                                       APICL0B0
           IF QYWRTS-IN-WSR-SAVED                                       APICL0B1
             SET QYWRTS-WSR-SAVED TO TRUE                               APICL0B2
           END-IF                                                       APICL0B3
           IF QYWRTS-IN-XFER-MAP-SAVED                                  APICL0B4
             SET QYWRTS-XFER-MAP-SAVED TO TRUE                          APICL0B5
           END-IF.                                                      APICL0B6
       QYWHANDLE-RTN-FROM-ERROR-MAP-X.                                  APICL0B7
           EXIT.                                                        APICL0B8
                                                                        APICL0B9
       QYWHANDLE-HELP-REQUEST SECTION.                                  APICL0BD
           IF QYWRTS-IN-HELP-INACTIVE                                   APICL0BE
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM            APICL0BF
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APICL0C0
                                   QYWRTS-SSM-REQUEST-BLOCK             APICL0C1
                                   QYWMAP-IO-AREA                       APICL0C2
             IF QYWRTS-TERMINATE-ON-ERROR                               APICL0C3
               GO TO QYWHANDLE-HELP-REQUEST-X                           APICL0C4
             END-IF                                                     APICL0C5
           END-IF                                                       APICL0C6
           SET QYWRTS-HELP-ACTIVE TO TRUE                               APICL0C7
           MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN                  APICL0C8
           MOVE LENGTH OF QYWMAP-HEADER TO QYWMAP-LL                    APICL0C9
           MOVE QYWMAP-HELP-MAP-NAME TO QYWMAP-MOD-MAP                  APICL0CA
           MOVE 1 TO QYWMAP-ROW                                         APICL0CB
           MOVE 1 TO QYWMAP-COL                                         APICL0CC
           SET QYWRTS-HELP-MAP TO TRUE                                  APICL0CD
           IF QYWRTS-IN-CONTEXT-SAVED                                   APICL0CE
             SET QYWRTS-CONTEXT-SAVED TO TRUE                           APICL0CF
           END-IF                                                       APICL0D0
           IF QYWRTS-IN-WSR-SAVED                                       APICL0D1
             SET QYWRTS-WSR-SAVED TO TRUE                               APICL0D2
           END-IF                                                       APICL0D3
           IF QYWRTS-IN-XFER-MAP-SAVED                                  APICL0D4
             SET QYWRTS-XFER-MAP-SAVED TO TRUE                          APICL0D5
           END-IF.                                                      APICL0D6
       QYWHANDLE-HELP-REQUEST-X.                                        APICL0D7
           EXIT.                                                        APICL0D8
                                                                        APICL0D9
       QYWHANDLE-RETURN-FROM-HELP SECTION.                              APICL0DD
           MOVE QYWRTS-SSM-RESTORE-MSG TO QYWRTS-SSM-SVCS-NUM           APICL0DE
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APICL0DF
                                 QYWRTS-SSM-REQUEST-BLOCK               APICL0E0
                                 QYWMAP-IO-AREA                         APICL0E1
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL0E2
             GO TO QYWHANDLE-RETURN-FROM-HELP-X                         APICL0E3
           END-IF                                                       APICL0E4
           IF QYWRTS-IN-CONTEXT-SAVED                                   APICL0E5
             SET QYWRTS-RESTORE-AFTER-HELP TO TRUE                      APICL0E6
             PERFORM QYWPERFORM-APPLICATION                             APICL0E7
           ELSE                                                         APICL0E8
             PERFORM QYWINITIALIZE-STORAGE                              APICL0E9
             PERFORM QYWREFRESH-STORAGE                                 APICL0EA
             SET QYWRTS-FIRST-MAP TO TRUE                               APICL0EB
             MOVE QYWRTS-SET-MAP-CLEAR TO QYWMSR-FUNCTION-ID            APICL0EC
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APICL0ED
                                           QYWMSR-REQUEST-BLOCK         APICL0EE
                                           QYWMP-QYWM-1                 APICL0EF
             IF QYWRTS-TERMINATE-ON-ERROR                               APICL0F0
               GO TO QYWHANDLE-RETURN-FROM-HELP-X                       APICL0F1
             END-IF                                                     APICL0F2
             PERFORM QYWRESTORE-STORAGE                                 APICL0F3
             IF QYWRTS-TERMINATE-ON-ERROR                               APICL0F4
               GO TO QYWHANDLE-RETURN-FROM-HELP-X                       APICL0F5
             END-IF                                                     APICL0F6
             MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID              APICL0F7
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APICL0F8
                                           QYWMSR-REQUEST-BLOCK         APICL0F9
                                           QYWMP-QYWM-1                 APICL0FA
           END-IF                                                       APICL0FB
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL0FC
             GO TO QYWHANDLE-RETURN-FROM-HELP-X                         APICL0FD
           END-IF                                                       APICL0FE
           SET QYWRTS-HELP-REDISPLAY TO TRUE                            APICL0FF
           IF QYWRTS-IN-CONTEXT-SAVED                                   APICL100
             SET QYWRTS-CONTEXT-SAVED TO TRUE                           APICL101
           END-IF                                                       APICL102
           IF QYWRTS-IN-WSR-SAVED                                       APICL103
             SET QYWRTS-WSR-SAVED TO TRUE                               APICL104
           END-IF                                                       APICL105
           IF QYWRTS-IN-XFER-MAP-SAVED                                  APICL106
             SET QYWRTS-XFER-MAP-SAVED TO TRUE                          APICL107
           END-IF.                                                      APICL108
       QYWHANDLE-RETURN-FROM-HELP-X.                                    APICL109
           EXIT.                                                        APICL10A
                                                                        APICL10B
       QYWHANDLE-FIRST-MAP SECTION.                                     APICL10F
           IF QYWMAP-NAME OF QYWMP-QYWM-1 NOT = QYWMAP-MID-MAP          APICL110
             MOVE 109 TO QYWRTS-ERROR-NUM                               APICL111
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APICL112
                                   QYWRTS-ERROR-REQUEST-BLOCK           APICL113
                                   QYWMAP-NAME OF QYWMP-QYWM-1          APICL114
                                   QYWMAP-MID-MAP                       APICL115
             GO TO QYWHANDLE-FIRST-MAP-X                                APICL116
           END-IF                                                       APICL117
           PERFORM QYWINITIALIZE-STORAGE                                APICL118
           PERFORM QYWREFRESH-STORAGE                                   APICL119
           PERFORM QYWINITIALIZE-MAPS                                   APICL11A
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL11B
             GO TO QYWHANDLE-FIRST-MAP-X                                APICL11C
           END-IF                                                       APICL11D
           PERFORM QYWRESTORE-STORAGE                                   APICL11E
           IF QYWRTS-TERMINATE-ON-ERROR                                 APICL11F
             GO TO QYWHANDLE-FIRST-MAP-X                                APICL120
           END-IF                                                       APICL121
           PERFORM QYWPERFORM-APPLICATION.                              APICL122
       QYWHANDLE-FIRST-MAP-X.                                           APICL123
           EXIT.                                                        APICL124
                                                                        APICL125
       QYWRESTORE-STORAGE SECTION.                                      APICL129
           MOVE QYWRTS-SSM-RESTORE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM    APICL12A
           SET QYWRTS-SSM-TRUNCATE-NO-FILL TO TRUE                      APICL12B
           IF QYWRTS-IN-WSR-SAVED                                       APICL12C
             IF QYWRTS-IN-XFER-MAP-SAVED                                APICL12D
               MOVE ZERO TO QYWCTL-DUMMY-LEN                            APICL12E
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APICL12F
                            QYWRTS-SSM-REQUEST-BLOCK                    APICL130
                            BY CONTENT QYWCTL-DUMMY-LEN                 APICL131
                            BY REFERENCE QYWCTL-DUMMY-AREA              APICL132
                            BY CONTENT LENGTH OF QYWMP-QYWM-1           APICL133
                            BY REFERENCE QYWMP-QYWM-1                   APICL134
             END-IF                                                     APICL135
           ELSE                                                         APICL136
             IF QYWRTS-IN-XFER-MAP-SAVED                                APICL137
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APICL138
                            QYWRTS-SSM-REQUEST-BLOCK                    APICL139
                            BY CONTENT LENGTH OF QYWMP-QYWM-1           APICL13A
                            BY REFERENCE QYWMP-QYWM-1                   APICL13B
             END-IF                                                     APICL13C
           END-IF.                                                      APICL13D
       QYWRESTORE-STORAGE-X.                                            APICL13E
           EXIT.                                                        APICL13F
                                                                        APICL140
       QYWDISPATCH-OUTPUT SECTION.                                      APIOP004
           IF QYWRTS-QYWCLOS                                            APIOP005
             PERFORM QYWSEND-QYWCLOSE-MESSAGE                           APIOP006
           ELSE                                                         APIOP007
             PERFORM QYWDEFERRED-MESSAGE-SWITCH                         APIOP008
           END-IF.                                                      APIOP009
       QYWDISPATCH-OUTPUT-X.                                            APIOP00A
           EXIT.                                                        APIOP00B
                                                                        APIOP00C
       QYWDEFERRED-MESSAGE-SWITCH SECTION.                              APIOP010
           IF NOT (QYWRTS-CONTEXT-SAVED OR                              APIOP011
                   QYWCTL-SPABYTE-MAP-LOST-SSM OR                       APIOP012
                   QYWRTS-HELP-MAP OR                                   APIOP013
                   QYWRTS-HELP-REDISPLAY OR                             APIOP014
                   QYWRTS-ERR-REDISPLAY OR                              APIOP015
                   QYWRTS-1ST-MAP-EDIT-ERROR)                           APIOP016
             PERFORM QYWCNTL-MAP-SWITCH-SAVE                            APIOP017
             IF QYWRTS-TERMINATE-ON-ERROR                               APIOP018
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X                       APIOP019
             END-IF                                                     APIOP01A
           END-IF                                                       APIOP01B
           IF QYWRTS-QYWMSG NOT = SPACES                                APIOP01C
             PERFORM QYWDISPLAY-QYWMSG-SCREEN                           APIOP01D
             IF QYWRTS-TERMINATE-ON-ERROR                               APIOP01E
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X                       APIOP01F
             END-IF                                                     APIOP020
           ELSE                                                         APIOP021
             MOVE SPACES TO QYWCTL-WYP-MOD-NAME                         APIOP022
             IF QYWRTS-HELP-MAP AND                                     APIOP023
                QYWRTS-HELP-MAP-GROUP NOT = SPACES                      APIOP024
               STRING QYWRTS-HELP-MAP-GROUP DELIMITED BY SPACE          APIOP025
                      "O" DELIMITED BY SIZE                             APIOP026
                      INTO QYWCTL-WYP-MOD-NAME                          APIOP027
             ELSE                                                       APIOP028
               STRING QYWRTS-MAP-GROUP DELIMITED BY SPACE               APIOP029
                      "O" DELIMITED BY SIZE                             APIOP02A
                      INTO QYWCTL-WYP-MOD-NAME                          APIOP02B
             END-IF                                                     APIOP02C
           END-IF                                                       APIOP02D
           PERFORM QYWESTABLISH-SSM-STATUS                              APIOP02E
           MOVE QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)            APIOP02F
             TO QYWCTL-SPA-IO-BYTE (6)                                  APIOP030
           IF QYWRTS-HELP-INACTIVE AND                                  APIOP031
              QYWRTS-OUTPUT-MSG-NOT-SAVED AND                           APIOP032
              NOT QYWRTS-ERR-REDISPLAY                                  APIOP033
             IF QYWRTS-HELP-REDISPLAY                                   APIOP034
               MOVE QYWCTL-SPABYTE-SAVED-CTL-REQ                        APIOP035
                 TO QYWRTS-CTL-REQUEST                                  APIOP036
             END-IF                                                     APIOP037
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM            APIOP038
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIOP039
                                   QYWRTS-SSM-REQUEST-BLOCK             APIOP03A
                                   QYWMAP-IO-AREA                       APIOP03B
             IF QYWRTS-TERMINATE-ON-ERROR                               APIOP03C
               GO TO QYWDEFERRED-MESSAGE-SWITCH-X                       APIOP03D
             END-IF                                                     APIOP03E
           END-IF                                                       APIOP03F
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0                APIOP040
           MOVE 0 TO QYWCTL-WORK-PCB-NUM                                APIOP041
           MOVE QYWRTS-TGT-TRANSACTION TO QYWMAP-MOD-TRANCODE           APIOP042
           PERFORM QYWINSERT-MESSAGE.                                   APIOP043
       QYWDEFERRED-MESSAGE-SWITCH-X.                                    APIOP044
           EXIT.                                                        APIOP045
                                                                        APIOP046
       QYWCNTL-MAP-SWITCH-SAVE SECTION.                                 APIOP04A
           MOVE SPACES TO QYWCTL-SPA-IO-DATA                            APIOP04B
           IF QYWRTS-DXFR-XFER-REC-LEN > 0                              APIOP04C
             IF QYWRTS-DXFR-XFER-REC-LEN > 85                           APIOP04D
               MOVE 85 TO QYWRTS-DXFR-XFER-REC-LEN                      APIOP04E
             END-IF                                                     APIOP04F
             SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR  APIOP050
             MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)            APIOP051
               TO QYWCTL-SPA-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)        APIOP052
           END-IF                                                       APIOP053
           IF QYWRTS-XFER-MAP-PTR NOT = NULL AND                        APIOP054
              (QYWRTS-MAP-NOT-SET-DEF OR                                APIOP055
               QYWRTS-MAP-NOT-SET-MOD)                                  APIOP056
             SET ADDRESS OF QYWCTL-MAP-AREA TO QYWRTS-XFER-MAP-PTR      APIOP057
             COMPUTE QYWCTL-MAP-AREA-LEN = QYWCTL-MAP-LEN + 8           APIOP058
             MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM     APIOP059
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIOP05A
                                   QYWRTS-SSM-REQUEST-BLOCK             APIOP05B
                                   QYWCTL-MAP-AREA-LEN                  APIOP05C
                                   QYWCTL-MAP-AREA                      APIOP05D
             SET QYWRTS-XFER-MAP-SAVED TO TRUE                          APIOP05E
           END-IF.                                                      APIOP05F
       QYWCNTL-MAP-SWITCH-SAVE-X.                                       APIOP060
           EXIT.                                                        APIOP061
                                                                        APIOP062
       QYWDISPLAY-QYWMSG-SCREEN SECTION.                                APIOP066
           IF QYWCTL-SPABYTE-MAP-HAS-SSM                                APIOP067
             MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM            APIOP068
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIOP069
                                   QYWRTS-SSM-REQUEST-BLOCK             APIOP06A
                                   QYWMAP-IO-AREA                       APIOP06B
             IF QYWRTS-TERMINATE-ON-ERROR                               APIOP06C
               GO TO QYWDISPLAY-QYWMSG-SCREEN-X                         APIOP06D
             END-IF                                                     APIOP06E
           END-IF                                                       APIOP06F
           SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE                          APIOP070
           MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN                  APIOP071
           MOVE LENGTH OF QYWWYP-UQKM01 TO QYWMAP-LL                    APIOP072
           MOVE QYWRTS-QYWMSG TO QYWDATA OF QYWWYP-UQKM01               APIOP073
           MOVE SPACES TO QYWATTR OF QYWWYP-UQKM01                      APIOP074
           MOVE "UQKM01" TO QYWMAP-MOD-MAP                              APIOP075
           MOVE 1 TO QYWMAP-ROW                                         APIOP076
           MOVE 1 TO QYWMAP-COL                                         APIOP077
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME                           APIOP078
           STRING "UQK" DELIMITED BY SIZE                               APIOP079
                  QYWAPP-NLS-CODE DELIMITED BY SPACE                    APIOP07A
                  "O" DELIMITED BY SIZE                                 APIOP07B
                      INTO QYWCTL-WYP-MOD-NAME.                         APIOP07C
       QYWDISPLAY-QYWMSG-SCREEN-X.                                      APIOP07D
           EXIT.                                                        APIOP07E
                                                                        APIOP07F
       QYWINSERT-MESSAGE SECTION.                                       APIOP083
           MOVE QYWRTS-TGT-TRANSACTION TO QYWCTL-SPA-IO-TRANCODE        APIOP084
           CALL "CBLTHQU" USING QYWHQU-ISRT                             APIOP085
                                QYWCTL-PCB                              APIOP086
                                QYWCTL-SPA-IO-AREA                      APIOP087
           IF QYWCTL-PCB-STC NOT = SPACES                               APIOP088
             IF QYWCTL-SPA-IO-LL > 255                                  APIOP089
               MOVE 255 TO QYWCTL-MSG-PASS-LL                           APIOP08A
             ELSE                                                       APIOP08B
               MOVE QYWCTL-SPA-IO-LL TO QYWCTL-MSG-PASS-LL              APIOP08C
             END-IF                                                     APIOP08D
             MOVE QYWCTL-SPA-IO-AREA(1:QYWCTL-MSG-PASS-LL)              APIOP08E
               TO QYWCTL-MSG-PASS-DATA                                  APIOP08F
             MOVE 3 TO QYWRTS-ERROR-NUM                                 APIOP090
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIOP091
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIOP092
                                   QYWHQU-ISRT                          APIOP093
                                   BY CONTENT QYWCTL-PCB                APIOP094
                                   BY REFERENCE QYWCTL-MSG-PASS-CALL    APIOP095
                                   QYWCTL-WORK-PCB-NUM                  APIOP096
             GO TO QYWINSERT-MESSAGE-X                                  APIOP097
           END-IF                                                       APIOP098
           IF QYWMAP-LL NOT = ZERO                                      APIOP099
             CALL "CBLTHQU" USING QYWHQU-ISRT                           APIOP09A
                                  QYWCTL-PCB                            APIOP09B
                                  QYWMAP-IO-AREA                        APIOP09C
                                  QYWCTL-WYP-MOD-NAME                   APIOP09D
             IF QYWCTL-PCB-STC NOT = SPACES                             APIOP09E
               IF QYWMAP-LL > 255                                       APIOP09F
                 MOVE 255 TO QYWCTL-MSG-PASS-LL                         APIOP0A0
               ELSE                                                     APIOP0A1
                 MOVE QYWMAP-LL TO QYWCTL-MSG-PASS-LL                   APIOP0A2
               END-IF                                                   APIOP0A3
               MOVE QYWMAP-IO-AREA(1:QYWCTL-MSG-PASS-LL)                APIOP0A4
                 TO QYWCTL-MSG-PASS-DATA                                APIOP0A5
               MOVE 3 TO QYWRTS-ERROR-NUM                               APIOP0A6
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APIOP0A7
                                     QYWRTS-ERROR-REQUEST-BLOCK         APIOP0A8
                                     QYWHQU-ISRT                        APIOP0A9
                                     BY CONTENT QYWCTL-PCB              APIOP0AA
                                     BY REFERENCE QYWCTL-MSG-PASS-CALL  APIOP0AB
                                     QYWCTL-WORK-PCB-NUM                APIOP0AC
             END-IF                                                     APIOP0AD
           END-IF.                                                      APIOP0AE
       QYWINSERT-MESSAGE-X.                                             APIOP0AF
           EXIT.                                                        APIOP0B0
                                                                        APIOP0B1
       QYWSEND-QYWCLOSE-MESSAGE SECTION.                                APIER004
           MOVE SPACES TO QYWRTS-TGT-TRANSACTION QYWMAP-MOD-TRANCODE    APIER005
           MOVE +10 TO QYWMAP-LL                                        APIER006
           MOVE LOW-VALUES TO QYWMAP-ZZ                                 APIER007
           MOVE QYWCTL-BYPASS-DATA TO QYWMAP-MOD-MAP                    APIER008
           MOVE "XVD.EDT" TO QYWCTL-WYP-MOD-NAME                        APIER009
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0                APIER00A
           MOVE 0 TO QYWCTL-WORK-PCB-NUM                                APIER00B
           PERFORM QYWINSERT-MESSAGE.                                   APIER00C
       QYWSEND-QYWCLOSE-MESSAGE-X.                                      APIER00D
           EXIT.                                                        APIER00E
                                                                        APIER00F
       QYWREPORT-ERRS-ON-TERMINATN SECTION.                             APIER013
           IF QYWRTS-TERM-LUW                                           APIER014
             CALL "CBLTHQU" USING QYWHQU-ROLB                           APIER015
                                  QYWPCB-IO-0                           APIER016
             IF QYWPCB-STC-0 NOT = SPACES                               APIER017
               MOVE 164 TO QYWRTS-ERROR-NUM                             APIER018
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APIER019
                                     QYWRTS-ERROR-REQUEST-BLOCK         APIER01A
                                     QYWPCB-LTERM-0                     APIER01B
                                     QYWHQU-ROLB                        APIER01C
                                     QYWPCB-STC-0                       APIER01D
                                     QYWPCB-IO-0                        APIER01E
             END-IF                                                     APIER01F
           END-IF                                                       APIER020
           IF NOT QYWRTS-TERM-RUN-UNIT                                  APIER021
             PERFORM QYWSEND-ERROR-MSGS-TO-IO-PCB                       APIER022
             SET QYWRTS-CTL-MODE-NULL TO TRUE                           APIER023
             SET QYWRTS-CTL-REQUEST-NULL TO TRUE                        APIER024
           ELSE                                                         APIER025
             IF QYWRTS-ERR-DATA-PTR NOT = NULL                          APIER026
               PERFORM QYWSEND-ERR-MSGS-TO-EXP-PCB                      APIER027
             END-IF                                                     APIER028
                                                                        APIER029
             CALL "CBLTHQU" USING QYWHQU-ROLL                           APIER02A
             GOBACK                                                     APIER02B
           END-IF.                                                      APIER02C
       QYWREPORT-ERRS-ON-TERMINATN-X.                                   APIER02D
           EXIT.                                                        APIER02E
                                                                        APIER02F
       QYWSEND-ERROR-MSGS-TO-IO-PCB SECTION.                            APIER033
           IF QYWRTS-ERR-DATA-PTR = NULL                                APIER034
             GO TO QYWSEND-ERROR-MSGS-TO-IO-PCB-X                       APIER035
           END-IF                                                       APIER036
           MOVE SPACES TO QYWCTL-SPA-IO-TRANCODE                        APIER037
           CALL "CBLTHQU" USING QYWHQU-ISRT                             APIER038
                                QYWPCB-IO-0                             APIER039
                                QYWCTL-SPA-IO-AREA                      APIER03A
           IF QYWPCB-STC-0 NOT = SPACES                                 APIER03B
             MOVE 164 TO QYWRTS-ERROR-NUM                               APIER03C
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER03D
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIER03E
                                   QYWPCB-LTERM-0                       APIER03F
                                   QYWHQU-ISRT                          APIER040
                                   QYWPCB-STC-0                         APIER041
                                   QYWPCB-IO-0                          APIER042
           END-IF                                                       APIER043
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0                APIER044
           MOVE 0 TO QYWCTL-WORK-PCB-NUM                                APIER045
           SET QYWCTL-ERR-PTR TO QYWRTS-ERR-DATA-PTR                    APIER046
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER047
             PERFORM QYWOUTPUT-UQKM02                                   APIER048
           END-IF                                                       APIER049
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER04A
             PERFORM QYWOUTPUT-UQKM03                                   APIER04B
               UNTIL QYWCTL-ERR-PTR = NULL                              APIER04C
           END-IF                                                       APIER04D
           SET QYWRTS-MSGQ-IO-ADDRESS TO QYWRTS-ERR-DATA-PTR            APIER04E
           MOVE 8128 TO QYWRTS-MSGQ-IO-LENGTH.                          APIER04F
       QYWSEND-ERROR-MSGS-TO-IO-PCB-X.                                  APIER050
           EXIT.                                                        APIER051
                                                                        APIER052
       QYWSEND-ERR-MSGS-TO-EXP-PCB SECTION.                             APIER056
           SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-2                APIER057
           MOVE 2 TO QYWCTL-WORK-PCB-NUM                                APIER058
           PERFORM QYWSETUP-ALTERNATE-EXP-PCB                           APIER059
           SET QYWCTL-ERR-PTR TO QYWRTS-ERR-DATA-PTR                    APIER05A
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER05B
             PERFORM QYWOUTPUT-UQKM02                                   APIER05C
           END-IF                                                       APIER05D
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER05E
             PERFORM QYWOUTPUT-UQKM03                                   APIER05F
               UNTIL QYWCTL-ERR-PTR = NULL                              APIER060
           END-IF                                                       APIER061
           CALL "CBLTHQU" USING QYWHQU-PURG                             APIER062
                                QYWCTL-PCB                              APIER063
           IF QYWCTL-PCB-STC NOT = SPACES                               APIER064
             MOVE 164 TO QYWRTS-ERROR-NUM                               APIER065
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER066
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIER067
                                   QYWPCB-LTERM-0                       APIER068
                                   QYWHQU-PURG                          APIER069
                                   QYWCTL-PCB-STC                       APIER06A
                                   QYWCTL-PCB                           APIER06B
           END-IF.                                                      APIER06C
       QYWSEND-ERR-MSGS-TO-EXP-PCB-X.                                   APIER06D
           EXIT.                                                        APIER06E
                                                                        APIER06F
       QYWSETUP-ALTERNATE-EXP-PCB SECTION.                              APIER073
           MOVE QYWPCB-LTERM-0 TO QYWCTL-DUMMY-DEST                     APIER074
           MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM                APIER075
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   APIER076
                                 QYWRTS-MSGQ-REQUEST-BLOCK              APIER077
                                 QYWCTL-DUMMY-FILE-CONTROL              APIER078
                                 QYWCTL-PCB                             APIER079
           IF QYWRTS-MSGQ-PURG                                          APIER07A
             CALL "CBLTHQU" USING QYWHQU-PURG                           APIER07B
                                  QYWCTL-PCB                            APIER07C
             IF QYWCTL-PCB-STC NOT = SPACES                             APIER07D
               MOVE 164 TO QYWRTS-ERROR-NUM                             APIER07E
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK               APIER07F
                                     QYWRTS-ERROR-REQUEST-BLOCK         APIER080
                                     QYWPCB-LTERM-0                     APIER081
                                     QYWHQU-PURG                        APIER082
                                     QYWCTL-PCB-STC                     APIER083
                                     QYWCTL-PCB                         APIER084
             END-IF                                                     APIER085
           END-IF                                                       APIER086
           CALL "CBLTHQU" USING QYWHQU-CHNG                             APIER087
                                QYWCTL-PCB                              APIER088
                                QYWCTL-DUMMY-DEST                       APIER089
           IF QYWCTL-PCB-STC NOT = SPACES                               APIER08A
             MOVE 164 TO QYWRTS-ERROR-NUM                               APIER08B
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER08C
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIER08D
                                   QYWPCB-LTERM-0                       APIER08E
                                   QYWHQU-CHNG                          APIER08F
                                   QYWCTL-PCB-STC                       APIER090
                                   QYWCTL-PCB                           APIER091
           END-IF.                                                      APIER092
       QYWSETUP-ALTERNATE-EXP-PCB-X.                                    APIER093
           EXIT.                                                        APIER094
                                                                        APIER095
       QYWOUTPUT-UQKM02 SECTION.                                        APIER099
           MOVE QYWRTS-LAST-ERR-PGM                                     APIER09A
             TO QYWDATA OF PGMERROR OF QYWWYP-UQKM02                    APIER09B
           MOVE SPACES TO QYWATTR OF PGMERROR OF QYWWYP-UQKM02          APIER09C
           MOVE QYWRTS-LAST-ERR-TIME                                    APIER09D
             TO QYWDATA OF TIMERROR OF QYWWYP-UQKM02                    APIER09E
           MOVE SPACES TO QYWATTR OF TIMERROR OF QYWWYP-UQKM02          APIER09F
           MOVE QYWRTS-LAST-ERR-DATE                                    APIER0A0
             TO QYWDATA OF DATERROR OF QYWWYP-UQKM02                    APIER0A1
           MOVE SPACES TO QYWATTR OF DATERROR OF QYWWYP-UQKM02          APIER0A2
           SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE                         APIER0A3
           MOVE 1 TO QYWCTL-INDEX                                       APIER0A4
           PERFORM                                                      APIER0A5
             UNTIL QYWCTL-INDEX > 9 OR QYWCTL-ERR-BLANK-FILL OR         APIER0A6
                   QYWCTL-ERR-PTR = NULL                                APIER0A7
             SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR    APIER0A8
             MOVE 1 TO QYWCTL-ERR-MSG-CNT                               APIER0A9
             SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-DATA-NEXT            APIER0AA
             PERFORM                                                    APIER0AB
               UNTIL QYWCTL-ERR-TEST-PTR = NULL                         APIER0AC
               SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT                    APIER0AD
                 TO QYWCTL-ERR-TEST-PTR                                 APIER0AE
               IF QYWCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR              APIER0AF
                 (QYWCTL-ERR-TEST-MSG = SPACES AND                      APIER0B0
                 QYWCTL-ERR-TEST-NEXT = NULL)                           APIER0B1
                 SET QYWCTL-ERR-TEST-PTR TO NULL                        APIER0B2
               ELSE                                                     APIER0B3
                 ADD 1 TO QYWCTL-ERR-MSG-CNT                            APIER0B4
                 SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-TEST-NEXT        APIER0B5
               END-IF                                                   APIER0B6
             END-PERFORM                                                APIER0B7
             IF (9 - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR         APIER0B8
               QYWCTL-INDEX = 1                                         APIER0B9
               IF QYWCTL-ERR-MSG-CNT > 9                                APIER0BA
                 MOVE 9 TO QYWCTL-ERR-MSG-CNT                           APIER0BB
               END-IF                                                   APIER0BC
               PERFORM QYWCTL-ERR-MSG-CNT TIMES                         APIER0BD
                 SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTRAPIER0BE
                 MOVE QYWCTL-ERR-DATA-MSG                               APIER0BF
                   TO QYWDATA OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)APIER0C0
                 MOVE SPACES                                            APIER0C1
                   TO QYWATTR OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)APIER0C2
                 ADD 1 TO QYWCTL-INDEX                                  APIER0C3
                 SET QYWCTL-ERR-PTR TO QYWCTL-ERR-DATA-NEXT             APIER0C4
               END-PERFORM                                              APIER0C5
             ELSE                                                       APIER0C6
               SET QYWCTL-ERR-BLANK-FILL TO TRUE                        APIER0C7
             END-IF                                                     APIER0C8
           END-PERFORM                                                  APIER0C9
           PERFORM                                                      APIER0CA
             UNTIL QYWCTL-INDEX > 9                                     APIER0CB
             MOVE SPACES                                                APIER0CC
               TO QYWDATA OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)    APIER0CD
             MOVE SPACES                                                APIER0CE
               TO QYWATTR OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)    APIER0CF
             ADD 1 TO QYWCTL-INDEX                                      APIER0D0
           END-PERFORM                                                  APIER0D1
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER0D2
             SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT TO QYWCTL-ERR-PTR    APIER0D3
             IF QYWCTL-ERR-TEST-MSG = SPACES AND                        APIER0D4
                QYWCTL-ERR-TEST-NEXT = NULL                             APIER0D5
               SET QYWCTL-ERR-PTR TO NULL                               APIER0D6
             END-IF                                                     APIER0D7
           END-IF                                                       APIER0D8
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER0D9
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM              APIER0DA
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID                      APIER0DB
             MOVE +3006 TO QYWRTS-MSG-NUM                               APIER0DC
             MOVE +78 TO QYWRTS-MSG-WIDTH                               APIER0DD
                         QYWRTS-MSG-BUF-LENGTH                          APIER0DE
             SET QYWRTS-MSG-OMIT-ID TO TRUE                             APIER0DF
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE                       APIER0E0
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER0E1
                                   QYWRTS-MSG-REQUEST-BLOCK             APIER0E2
                                   QYWCTL-CONTINUE-MESSAGE              APIER0E3
             MOVE QYWCTL-CONTINUE-MESSAGE                               APIER0E4
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM02                  APIER0E5
           ELSE                                                         APIER0E6
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM              APIER0E7
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID                      APIER0E8
             MOVE +3003 TO QYWRTS-MSG-NUM                               APIER0E9
             MOVE +78 TO QYWRTS-MSG-WIDTH                               APIER0EA
                         QYWRTS-MSG-BUF-LENGTH                          APIER0EB
             SET QYWRTS-MSG-OMIT-ID TO TRUE                             APIER0EC
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE                       APIER0ED
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER0EE
                                   QYWRTS-MSG-REQUEST-BLOCK             APIER0EF
                                   QYWCTL-CONTINUE-MESSAGE              APIER0F0
             MOVE QYWCTL-CONTINUE-MESSAGE                               APIER0F1
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM02                  APIER0F2
           END-IF                                                       APIER0F3
           MOVE SPACES TO QYWATTR OF MSGCONTN OF QYWWYP-UQKM02          APIER0F4
           MOVE LOW-VALUES TO QYWWYP-UQKM02-HEADER OF QYWWYP-UQKM02     APIER0F5
           MOVE LENGTH OF QYWWYP-UQKM02 TO QYWMAP-LL                    APIER0F6
           MOVE "UQKM02" TO QYWMAP-MOD-MAP                              APIER0F7
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME                           APIER0F8
           MOVE 1 TO QYWMAP-ROW                                         APIER0F9
           MOVE 1 TO QYWMAP-COL                                         APIER0FA
           STRING "UQK" DELIMITED BY SIZE                               APIER0FB
                  QYWAPP-NLS-CODE DELIMITED BY SPACE                    APIER0FC
                  "O" DELIMITED BY SIZE                                 APIER0FD
                      INTO QYWCTL-WYP-MOD-NAME                          APIER0FE
           CALL "CBLTHQU" USING QYWHQU-ISRT                             APIER0FF
                                QYWCTL-PCB                              APIER100
                                QYWWYP-UQKM02                           APIER101
                                QYWCTL-WYP-MOD-NAME                     APIER102
           IF QYWCTL-PCB-STC NOT = SPACES                               APIER103
             MOVE 164 TO QYWRTS-ERROR-NUM                               APIER104
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER105
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIER106
                                   QYWPCB-LTERM-0                       APIER107
                                   QYWHQU-ISRT                          APIER108
                                   QYWCTL-PCB-STC                       APIER109
                                   QYWCTL-PCB                           APIER10A
           END-IF.                                                      APIER10B
       QYWOUTPUT-UQKM02-X.                                              APIER10C
           EXIT.                                                        APIER10D
                                                                        APIER10E
       QYWOUTPUT-UQKM03 SECTION.                                        APIER112
           SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE                         APIER113
           MOVE 1 TO QYWCTL-INDEX                                       APIER114
           PERFORM                                                      APIER115
             UNTIL QYWCTL-INDEX > 19 OR QYWCTL-ERR-BLANK-FILL OR        APIER116
                   QYWCTL-ERR-PTR = NULL                                APIER117
             SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR    APIER118
             MOVE 1 TO QYWCTL-ERR-MSG-CNT                               APIER119
             SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-DATA-NEXT            APIER11A
             PERFORM                                                    APIER11B
               UNTIL QYWCTL-ERR-TEST-PTR = NULL                         APIER11C
               SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT                    APIER11D
                 TO QYWCTL-ERR-TEST-PTR                                 APIER11E
               IF QYWCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR              APIER11F
                 (QYWCTL-ERR-TEST-MSG = SPACES AND                      APIER120
                 QYWCTL-ERR-TEST-NEXT = NULL)                           APIER121
                 SET QYWCTL-ERR-TEST-PTR TO NULL                        APIER122
               ELSE                                                     APIER123
                 ADD 1 TO QYWCTL-ERR-MSG-CNT                            APIER124
                 SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-TEST-NEXT        APIER125
               END-IF                                                   APIER126
             END-PERFORM                                                APIER127
             IF (19 - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR        APIER128
               QYWCTL-INDEX = 1                                         APIER129
               IF QYWCTL-ERR-MSG-CNT > 19                               APIER12A
                 MOVE 19 TO QYWCTL-ERR-MSG-CNT                          APIER12B
               END-IF                                                   APIER12C
               PERFORM QYWCTL-ERR-MSG-CNT TIMES                         APIER12D
                 SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTRAPIER12E
                 MOVE QYWCTL-ERR-DATA-MSG                               APIER12F
                   TO QYWDATA OF MSGERROR OF QYWWYP-UQKM03(QYWCTL-INDEX)APIER130
                 MOVE SPACES                                            APIER131
                   TO QYWATTR OF MSGERROR OF QYWWYP-UQKM03(QYWCTL-INDEX)APIER132
                 ADD 1 TO QYWCTL-INDEX                                  APIER133
                 SET QYWCTL-ERR-PTR TO QYWCTL-ERR-DATA-NEXT             APIER134
               END-PERFORM                                              APIER135
             ELSE                                                       APIER136
               SET QYWCTL-ERR-BLANK-FILL TO TRUE                        APIER137
             END-IF                                                     APIER138
           END-PERFORM                                                  APIER139
           PERFORM                                                      APIER13A
             UNTIL QYWCTL-INDEX > 19                                    APIER13B
             MOVE SPACES                                                APIER13C
               TO QYWDATA OF MSGERROR OF QYWWYP-UQKM03 (QYWCTL-INDEX)   APIER13D
             MOVE SPACES                                                APIER13E
               TO QYWATTR OF MSGERROR OF QYWWYP-UQKM03 (QYWCTL-INDEX)   APIER13F
             ADD 1 TO QYWCTL-INDEX                                      APIER140
           END-PERFORM                                                  APIER141
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER142
             SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT TO QYWCTL-ERR-PTR    APIER143
             IF QYWCTL-ERR-TEST-MSG = SPACES AND                        APIER144
                QYWCTL-ERR-TEST-NEXT = NULL                             APIER145
               SET QYWCTL-ERR-PTR TO NULL                               APIER146
             END-IF                                                     APIER147
           END-IF                                                       APIER148
           IF QYWCTL-ERR-PTR NOT = NULL                                 APIER149
             MOVE QYWCTL-CONTINUE-MESSAGE                               APIER14A
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM03                  APIER14B
           ELSE                                                         APIER14C
             MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM              APIER14D
             MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID                      APIER14E
             MOVE +3003 TO QYWRTS-MSG-NUM                               APIER14F
             MOVE +78 TO QYWRTS-MSG-WIDTH                               APIER150
                         QYWRTS-MSG-BUF-LENGTH                          APIER151
             SET QYWRTS-MSG-OMIT-ID TO TRUE                             APIER152
             SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE                       APIER153
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER154
                                    QYWRTS-MSG-REQUEST-BLOCK            APIER155
                                    QYWCTL-CONTINUE-MESSAGE             APIER156
             MOVE QYWCTL-CONTINUE-MESSAGE                               APIER157
               TO QYWDATA OF MSGCONTN OF QYWWYP-UQKM03                  APIER158
           END-IF                                                       APIER159
           MOVE SPACES TO QYWATTR OF MSGCONTN OF QYWWYP-UQKM03          APIER15A
           MOVE ZEROS TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN                   APIER15B
           MOVE LENGTH OF QYWWYP-UQKM03 TO QYWMAP-LL                    APIER15C
           MOVE "UQKM03" TO QYWMAP-MOD-MAP                              APIER15D
           MOVE SPACES TO QYWCTL-WYP-MOD-NAME                           APIER15E
           MOVE 1 TO QYWMAP-ROW                                         APIER15F
           MOVE 1 TO QYWMAP-COL                                         APIER160
           CALL "CBLTHQU" USING QYWHQU-ISRT                             APIER161
                                QYWCTL-PCB                              APIER162
                                QYWWYP-UQKM03                           APIER163
           IF QYWCTL-PCB-STC NOT = SPACES                               APIER164
             MOVE 164 TO QYWRTS-ERROR-NUM                               APIER165
             CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                 APIER166
                                   QYWRTS-ERROR-REQUEST-BLOCK           APIER167
                                   QYWPCB-LTERM-0                       APIER168
                                   QYWHQU-ISRT                          APIER169
                                   QYWCTL-PCB-STC                       APIER16A
                                   QYWCTL-PCB                           APIER16B
           END-IF.                                                      APIER16C
       QYWOUTPUT-UQKM03-X.                                              APIER16D
           EXIT.                                                        APIER16E
                                                                        APIER16F
