#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "protocol/types/ServiceTypes.h"

namespace plj::server {

// The exception ids of the server with their German texts ("%s" places filled in order),
// served by getExceptionMessages and used to raise faults.
class FaultCatalog {
public:
    // Ids the server adds itself (from 201 on).
    enum Id {
        NameExists = 2,
        SessionUnknown = 183,
        OperationNotAvailable = 201,
        UnknownTransaction = 202,
        CompetitionMissing = 203,
        ReadOnlyTransaction = 204,
        ObjectMissing = 205,
        EmptyName = 206,
        RequestTooLarge = 207,
        StorageFailure = 208,
        ServerBusy = 209,
        NoTransaction = 210,
        EmptyKey = 211,
        AgeClassNameExists = 212,
        InvalidParameterName = 213,
        InvalidParameterText = 214,
        ParameterCount = 215,
        ProviderCycle = 216,
        ForeignProvider = 217,
        NoSource = 218,
        OnlySource = 219,
        AgeClassMissing = 220,
        CollectionMissing = 221,
        InvalidEventFile = 222,
        InvalidAttempts = 223,
        ParameterMissing = 224,
        TemplateMissing = 225,
        InvalidParameterValue = 226,
        InvalidSortIndex = 227,
        // Participants and results.
        AthleteMissing = 240,
        TeamMissing = 241,
        ClubMissing = 242,
        InvalidBib = 243,
        InvalidYearOfBirth = 244,
        BlankBarcodeTaken = 245,
        BlankBarcodeNotIssued = 246,
        InvalidCount = 247,
        NotForDiscipline = 248,
        InvalidAttempt = 249,
        ParticipantNotGiven = 250,
        InvalidResult = 251,
        InvalidParticipantFile = 252,
        LaneEmpty = 253,
        // Tooling.
        InvalidPdf = 260,
        NoPdfDocuments = 261,
        // Structure.
        AgeClassInUse = 262,
        // Evaluation (300-309).
        NeedsCupData = 300,
        // Competition lists.
        NotInList = 290,
        PositionOutOfRange = 291,
        ParticipantTwice = 292,
        InvalidHeat = 293,
        InvalidLockState = 294,
        SquadOfOtherEvent = 295,
        // Cups (310-329).
        CupEventAssigned = 310,
        CupEventNotAssigned = 311,
        CupItemMissing = 312,
        CupItemKind = 313,
        CupColumnNameEmpty = 314,
        CupColumnNameExists = 315,
        CupColumnMissing = 316,
        CupColumnForeign = 317,
        CupEntryOutside = 318,
        CupAggregatorState = 319,
        CupInvalidMinimum = 320,
        CupEntryKind = 321,
        // Access key (410-419): answered as client faults before any operation runs.
        AccessKeyRequired = 410,
        AccessKeyWrong = 411,
        AccessKeyTooManyTries = 412,
    };
    // Ids of SERVER.md's table that the server raises by name.
    enum KnownId {
        BlankBarcodeUnknown = 10,
        DisciplineMissing = 13,
        BibTaken = 40,
        BibHasResults = 41,
        AthleteInLists = 44,
        AthleteHasResults = 45,
        AthleteHasBib = 119,
        BibNotUnique = 122,
        AmbiguousBibs = 178,
        AmbiguousBibTeam = 179,
        NotAnAggregator = 21,
        AggregatorMissing = 22,
        GlobalParameterMissing = 57,
        CupMissing = 80,
        InputShape = 143,
        ParameterInUse = 180,
        CupColumnHasValues = 100,
        CupParameterRefersToEvent = 102,
        CupAggregatorsUseEvents = 110,
        CupParameterInUse = 181,
    };

    static constexpr int kGermanLanguageId = 2;

    static const std::vector<plj::ws::ExceptionMessageType>& messages();
    // The text of an id with the parameters filled in; the bare parameters when unknown.
    static QString format(int id, const QStringList& parameters);
    // Throws the PljFault for an id.
    [[noreturn]] static void raise(int id, const QStringList& parameters = {});
};

}  // namespace plj::server
