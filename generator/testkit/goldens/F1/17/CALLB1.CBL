       IDENTIFICATION DIVISION.
       PROGRAM-ID.    CALLB1.
       AUTHOR.                 NONE
           INSTALLATION.       NONE
           DATE WRITTEN.       .
           DATE COMPILED.
       ENVIRONMENT DIVISION.
       CONFIGURATION SECTION.
       SPECIAL-NAMES.
       INPUT-OUTPUT SECTION.

       DATA DIVISION.

       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
           COPY UQKEHERR.
           COPY UQKSHFLD.
           COPY UQKRHMNE.
           COPY UQKRHRRB.
           COPY UQKRHWRK.
       01  QYWCTL-CALL-FIELDS.
           05  QYWCTL-RETURN-CODE      PIC S9(4) COMP.
           05  QYWCTL-INDEX            PIC S9(4) COMP.
           05  QYWCTL-HOLD-QYWDLPSB    PIC X(8).
           05  QYWCTL-HOLD-CTL-MODE    PIC X(1).
           05  QYWCTL-HOLD-CTL-REQUEST PIC X(1).
           05  QYWCTL-HOLD-CALL-LINK-TYPE 
                                       PIC X(1).
           05  QYWCTL-HOLD-CALL-PARM-FORM 
                                       PIC X(1).
       01  QYWCTL-CONTROL-FIELDS.
           05  QYWCTL-IN-QYWTERMINATE-FLAG  
                                       PIC X(1)
                                            
                                       VALUE "N".
             88  QYWCTL-IN-QYWTERMINATE     
                                       VALUE "Y".
             88  QYWCTL-NOT-IN-QYWTERMINATE 
                                       VALUE "N".
       01  QYWCTL-FUNCTION-RETURN-CODE.
           05  QYWCTL-FUNCTION-RC-BIN-2 
                                       PIC S9(4) COMP.
           05  QYWCTL-FUNCTION-RC-BIN-4 
                                       PIC S9(9) COMP.
           05  QYWCTL-FUNCTION-RC-NUM-8 
                                       PIC 9(8).
       LINKAGE SECTION.

           COPY UQKRHIOE.
           COPY UQKRHIOP.

           COPY UQKRHRSC.
           COPY UQKRHSCB.
       QYWMAIN-PROCESS SECTION.
           PERFORM QYWCONTROL
           GOBACK.

       QYWBEGIN-PROCESSES SECTION.
           CONTINUE.

       QYWTERMINATE SECTION.
           SET QYWCTL-IN-QYWTERMINATE TO TRUE.
           MOVE "QYWTERMINATE" TO QYWRTS-PRC-NAME
           PERFORM QYWRESRC-SCHEDULE
           GO TO QYWRUN-PROCESSES-X.

