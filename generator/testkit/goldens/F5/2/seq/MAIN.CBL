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
      * MATH(UNKNOWN)                                                   GCOPT060
      * NUMOVFL(NO)                                                     GCOPT060
      * PREPFILE(NO)                                                    GCOPT060
      * SPA(100,,20)                                                    GCOPT060
      * SPZERO(NO)                                                      GCOPT060
      * SYSCODES(NO)                                                    GCOPT060
      * TARGNLS(UNKNOWN)                                                GCOPT060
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
                                       VALUE SPACES.                    APAPP029
           05  QYWAPP-PCB-CNT          PIC S9(4) COMP                   APAPP02A
                                       VALUE +0.                        APAPP02B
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
                                       VALUE "UNKNOWN".                 APAPP053
           05  QYWAPP-CURRENCY-SYMBOL  PIC X(1)                         APAPP054
                                       VALUE " ".                       APAPP055
           05  QYWAPP-DECIMAL-SYMBOL   PIC X(1)                         APAPP056
                                       VALUE ".".                       APAPP057
           05  QYWAPP-NUM-SEP-SYMBOL   PIC X(1)                         APAPP058
                                       VALUE ",".                       APAPP059
           05  QYWAPP-MATH             PIC X(5)                         APAPP05A
                                       VALUE "UNKNOWN".                 APAPP05B
           05  QYWAPP-SYSTEM-RTN-CODES PIC X(1)                         APAPP05C
                                       VALUE "N".                       APAPP05D
           05  QYWAPP-ENTRY-FUNCTION   PIC X(2)                         APAPP05E
                                       VALUE LOW-VALUES.                APAPP05F
           05  QYWAPP-MS-RTB-ADDRESS   USAGE IS POINTER                 APAPP060
                                       VALUE NULL.                      APAPP061
           05  QYWAPP-TBK-STACK-SIZE   PIC S9(9) COMP                   APAPP062
                                       VALUE +48.                       APAPP063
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
           COPY UQKRHWRK.                                               APPGM0C1
           COPY UQKSHMIX.                                               APPGM0C3
       01  QYWTBK-MIN-ENTRIES          PIC S9(9) COMP                   APPGM0C4
                                       VALUE +48.                       APPGM0C5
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
                                       VALUE +0.                        DLDEF067
       01  QYWUI-QYWR-1-GP.                                             RCUIR014
           02  QYWR-1-ID                PIC X(8)                        RCUIR015
                                       VALUE "UQKASUIR".                RCUIR016
           02  QYWR-1-LL               PIC S9(8) COMP                   RCUIR017
                                       VALUE +148.                      RCUIR018
           02  FILLER                  PIC X(2) VALUE SPACES.           RCUIR019
           02  QYWR-1-BEAN-NAME PIC X(18)                               RCUIR01A
                                       VALUE "WEBUI".                   RCUIR01B
           02  QYWR-1.                                                  RCUIR028
             05  QYWI-1                PIC X(8).                        RCDEF018
           05  QYWI-2                PIC X(20) OCCURS 5 INDEXED QYWIDX1.RCDEF018
             05  QYWI-3                PIC S9(9) COMP.                  RCDEF018
             05  QYWI-4                PIC X(8).                        RCDEF018
           02  QYW-INIT-QYWR-1 REDEFINES QYWR-1.                        RCUIR02A
             05  QYW-INIT-1            PIC A(8).                        RCDEF02C
             05  QYW-INIT-2            PIC A(20) OCCURS 5.              RCDEF02C
             05  QYW-INIT-3            PIC S9(9) COMP.                  RCDEF02C
             05  QYW-INIT-4            PIC A(8).                        RCDEF02C
           02  FILLER                  PIC X(4)                         RCUIR03C
                                       VALUE "*END".                    RCUIR03D
           02  QYWR-1-EXTENSION.                                        RCUIR050
             03  QYWR-1-HASH-CD                                         RCUIR051
                                       PIC X(4)                         RCUIR052
                                       VALUE X"4F2A9C10".               RCUIR053
             03  QYWR-1-MAX-RECORD-LEN                                  RCUIR054
                                       PIC S9(9) COMP                   RCUIR055
                                       VALUE +120.                      RCUIR056
             03  QYWR-1-MAX-RECORD-GATEWAY-LEN                          RCUIR057
                                       PIC S9(9) COMP                   RCUIR058
                                       VALUE +170.                      RCUIR059
             03  QYWR-1-OUT-SEGMENT-CNT                                 RCUIR05A
                                       PIC S9(4) COMP                   RCUIR05B
                                       VALUE +3.                        RCUIR05C
             03  QYWR-1-SINGLE-IN-FIELD-CNT                             RCUIR05D
                                       PIC S9(4) COMP                   RCUIR05E
                                       VALUE +0.                        RCUIR05F
             03  QYWR-1-ARRAY-IN-FIELD-CNT                              RCUIR060
                                       PIC S9(4) COMP                   RCUIR061
                                       VALUE +0.                        RCUIR062
             03  QYWR-1-TOTAL-MDT-TAG-CNT                               RCUIR063
                                       PIC S9(4) COMP                   RCUIR064
                                       VALUE +0.                        RCUIR065
            03  QYWR-1-OUTPUT-SEGMENT-DESC.                             RCUIR066
             04  FILLER                PIC S9(4) COMP                   RCUIR067
                                       VALUE +1.                        RCUIR068
             04  FILLER                PIC S9(4) COMP                   RCUIR069
                                       VALUE +1.                        RCUIR06A
             04  FILLER                PIC S9(9) COMP                   RCUIR06E
                                       VALUE +8.                        RCUIR06F
             04  FILLER                PIC S9(9) COMP                   RCUIR070
                                       VALUE +0.                        RCUIR071
             04  FILLER                PIC S9(4) COMP                   RCUIR067
                                       VALUE +5.                        RCUIR068
             04  QYWR-1-SEGMENT-2-OCCURS                                RCUIR06B
                                       PIC S9(4) COMP                   RCUIR06C
                                       VALUE +5.                        RCUIR06D
             04  FILLER                PIC S9(9) COMP                   RCUIR06E
                                       VALUE +20.                       RCUIR06F
             04  FILLER                PIC S9(9) COMP                   RCUIR070
                                       VALUE +8.                        RCUIR071
             04  FILLER                PIC S9(4) COMP                   RCUIR067
                                       VALUE +1.                        RCUIR068
             04  FILLER                PIC S9(4) COMP                   RCUIR069
                                       VALUE +1.                        RCUIR06A
             04  FILLER                PIC S9(9) COMP                   RCUIR06E
                                       VALUE +12.                       RCUIR06F
             04  FILLER                PIC S9(9) COMP                   RCUIR070
                                       VALUE +108.                      RCUIR071
                                                                        RCUIR08C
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
                 15  QYWI-7            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR256
       01  QYWIMAP-QYWM-2 REDEFINES QYWMP-QYWM-2                        MPSTR277
                                       SYNCHRONIZED.                    MPSTR278
           05  FILLER                  PIC X(8).                        MPSTR279
           05  QYWIMAP-MAP-HEADER      PIC X(96).                       MPSTR27A
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.                  MPSTR27B
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.                  MPSTR27C
           05  QYWIMAP-ADJUNCTS.                                        MPSTR282
             10  QYWI-7.                                                MPSTR295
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
                 15  QYWI-6            PIC X(10).                       MPSTR138
                 15  FILLER            PIC X(1).                        MPSTR256
       01  QYWIMAP-QYWM-1 REDEFINES QYWMP-QYWM-1                        MPSTR277
                                       SYNCHRONIZED.                    MPSTR278
           05  FILLER                  PIC X(8).                        MPSTR279
           05  QYWIMAP-MAP-HEADER      PIC X(96).                       MPSTR27A
           05  QYWIMAP-FIELD-INDEX     PIC S9(9) COMP.                  MPSTR27B
           05  QYWIMAP-FIELD-COUNT     PIC S9(9) COMP.                  MPSTR27C
           05  QYWIMAP-ADJUNCTS.                                        MPSTR282
             10  QYWI-6.                                                MPSTR295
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
       QYWSTRUCTURE-FALLTHRU SECTION.                                   PSCTL22C
           SET QYWRTS-QYWCLOS TO TRUE                                   PSCTL237
           GO TO QYWTERMINATE.                                          PSCTL23C
       QYWSTRUCTURE-FALLTHRU-X.                                         PSCTL23D
           EXIT.                                                        PSCTL23E
                                                                        PSCTL23F
       QYWP-5 SECTION.                                                  PSCTL111
           MOVE "MAIN-RUN" TO QYWRTS-PRC-NAME                           PSCTL112
           COMPUTE QYWI-5 OF QYWR-2 = QYWI-5 OF QYWR-2 + 1              PGASN015
           END-COMPUTE                                                  PGASN017
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-5-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWP-2 SECTION.                                                  PSCTL111
           MOVE "MCHK" TO QYWRTS-PRC-NAME                               PSCTL112
           CONTINUE                                                     PGSTM001
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-2-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWP-4 SECTION.                                                  PSCTL111
           MOVE "SHOW-ITEMS" TO QYWRTS-PRC-NAME                         PSCTL112
           CONTINUE                                                     PGSTM001
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-4-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWP-3 SECTION.                                                  PSCTL111
           MOVE "SHOW-MENU" TO QYWRTS-PRC-NAME                          PSCTL112
           CONTINUE                                                     PGSTM001
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-3-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWP-1 SECTION.                                                  PSCTL111
           MOVE "WEB-SHOW" TO QYWRTS-PRC-NAME                           PSCTL112
           CONTINUE                                                     PGSTM001
           CONTINUE.                                                    PSCTL123
       QYW-QYWP-1-X.                                                    PSCTL124
           GO TO QYWTRACEBACK.                                          PSCTL134
       QYWCONV-QYWP-4 SECTION.                                          RCPRC067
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
           MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               MPICV060
           PERFORM QYWSAVE-WS                                           MPICV062
           GO TO QYWTERMINATE.                                          MPICV063
       QYWLABEL-1.                                                      MPICV064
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
                 MOVE 1                                                 MPICV0A1
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)              MPICV0A2
                 PERFORM QYWSAVE-WS                                     MPICV0A3
                 GO TO QYWTERMINATE                                     MPICV0A4
               ELSE                                                     MPICV0AB
                 SET QYWMAP-NOT-SET-CLEARED OF QYWM-2 TO TRUE           MPICV0AC
               END-IF                                                   MPICV0B1
             END-IF                                                     MPICV0B2
           END-IF.                                                      MPICV0B3
           CONTINUE.                                                    RCPRC096
       QYWCONV-QYWP-4-X.                                                RCPRC097
           GO TO QYWTRACEBACK.                                          RCPRC098
                                                                        RCPRC099
       QYWCONV-QYWP-3 SECTION.                                          RCPRC067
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
           MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               MPICV060
           PERFORM QYWSAVE-WS                                           MPICV062
           GO TO QYWTERMINATE.                                          MPICV063
       QYWLABEL-2.                                                      MPICV064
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
                 MOVE 2                                                 MPICV0A1
                   TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)              MPICV0A2
                 PERFORM QYWSAVE-WS                                     MPICV0A3
                 GO TO QYWTERMINATE                                     MPICV0A4
               END-IF                                                   MPICV0B1
             END-IF                                                     MPICV0B2
           END-IF.                                                      MPICV0B3
           CONTINUE.                                                    RCPRC096
       QYWCONV-QYWP-3-X.                                                RCPRC097
           GO TO QYWTRACEBACK.                                          RCPRC098
                                                                        RCPRC099
       QYWCONV-QYWP-1 SECTION.                                          RCPRC067
           MOVE "WEB-SHOW" TO QYWRTS-PRC-NAME                           RCPRC068
           MOVE "CONVERSE" TO QYWRTS-PRC-OPT                            RCPRC069
           MOVE "WEBUI" TO QYWRTS-PRC-OBJ                               RCPRC06A
           SET QYWRTS-NO-ERROR-ROUTINE TO TRUE                          RCPRC06B
           SET QYWRTS-CONVERSE TO TRUE                                  MPTIO25F
           PERFORM QYW-MARSHALL-OUT-QYWR-1                              MPTIO260
           PERFORM QYWINCR-TRACEBACK-PTR                                MPTIO261
           MOVE 3 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)               MPTIO262
           PERFORM QYWSAVE-WS                                           MPTIO264
           GO TO QYWTERMINATE.                                          MPTIO265
       QYWLABEL-3.                                                      MPTIO266
           PERFORM QYW-MARSHALL-IN-QYWR-1                               MPTIO267
           SET QYWSEGM-DEFINED TO TRUE                                  MPTIO283
           SET QYWRTS-CTL-REQUEST-NULL TO TRUE                          MPTIO284
           SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE                         MPTIO285
           CONTINUE.                                                    RCPRC096
       QYWCONV-QYWP-1-X.                                                RCPRC097
           GO TO QYWTRACEBACK.                                          RCPRC098
                                                                        RCPRC099
       QYWSETEMP-QYWR-1 SECTION.                                        RCSTE014
           INITIALIZE QYW-INIT-QYWR-1  REPLACING                        RCSTE015
                                       NUMERIC      BY ZERO             RCSTE016
                                       ALPHABETIC   BY SPACE            RCSTE017
                                       DBCS         BY SPACE            RCSTE018
                                       ALPHANUMERIC BY LOW-VALUE        RCSTE019
           CONTINUE.                                                    RCSTE01A
       QYWSETEMP-QYWR-1-X.                                              RCSTE01B
           EXIT.                                                        RCSTE01C
                                                                        RCSTE01D
       QYW-MARSHALL-IN-QYWR-1 SECTION.                                  RCUIR0CB
           MOVE QYWRTS-MARSHALL-IN-UIR TO QYWRTS-SVCS-NUM               RCUIR0D2
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   RCUIR0D3
                                 QYWRTS-REQUEST-BLOCK                   RCUIR0D4
                                 QYWWNQ-GWS-IN-BLOCK                    RCUIR0D5
                                 QYWUI-QYWR-1-GP                        RCUIR0D6
           IF QYWRTS-TERMINATE                                          RCUIR0D7
               GO TO  QYWTERMINATE                                      RCUIR0D8
           END-IF.                                                      RCUIR0D9
       QYW-MARSHALL-IN-QYWR-1-X.                                        RCUIR0DC
           EXIT.                                                        RCUIR0DD
                                                                        RCUIR0DE
       QYW-MARSHALL-OUT-QYWR-1 SECTION.                                 RCUIR0E9
           MOVE QYWI-3 TO                                               RCUIR0F0
               QYWR-1-SEGMENT-2-OCCURS                                  RCUIR0F1
           MOVE QYWRTS-MARSHALL-OUT-UIR TO QYWRTS-SVCS-NUM              RCUIR0FA
           CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK                   RCUIR0FB
                                 QYWRTS-REQUEST-BLOCK                   RCUIR0FC
                                 QYWWNQ-GWS-OUT-BLOCK                   RCUIR0FD
                                 QYWUI-QYWR-1-GP                        RCUIR0FE
           IF QYWRTS-TERMINATE                                          RCUIR0FF
               GO TO  QYWTERMINATE                                      RCUIR100
           END-IF.                                                      RCUIR101
       QYW-MARSHALL-OUT-QYWR-1-X.                                       RCUIR104
           EXIT.                                                        RCUIR105
                                                                        RCUIR106
       QYWEDIT-QYWM-1 SECTION.                                          MPEDI070
           IF QYWHAST-MODIFIED OF QYWI-6                                MPEDI087
             OF QYWIMAP-QYWM-1                                          MPEDI088
             PERFORM QYWINCR-TRACEBACK-PTR                              MPEDI0AD
             MOVE 4 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)             MPEDI0AE
             GO TO QYWP-2                                               MPEDI0B0
           END-IF.                                                      MPEDI0BB
       QYWLABEL-4.                                                      MPEDI0BC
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
                                 QYWUI-QYWR-1-GP                        MPSEG0B4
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
                                 QYWUI-QYWR-1-GP                        MPSEG0B4
           MOVE "TRACEBK1" TO QYWTRACEBACK-HANDLE                       MPSEG162
           PERFORM QYWREFRESH-STORAGE.                                  MPSEG19D
       QYWRESTORE-WS-X.                                                 MPSEG19E
           EXIT.                                                        MPSEG19F
                                                                        MPSEG1A0
