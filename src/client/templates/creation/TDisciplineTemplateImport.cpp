/*
 * Builds one discipline on the server from a discipline template. The constructor fills an empty
 * object name from the template's discipline name and hands the template's global parameters, or
 * an empty set, to the base parameter mapping. create makes the discipline, stores its result
 * settings as user-interface information on it, then runs the base class's parameter and
 * aggregator steps in a fixed order. All results are gathered in created_, which is returned.
 */
#include "client/templates/creation/TDisciplineTemplateImport.h"

namespace plj::client::templates {

namespace {

// The name is set only when the caller left it empty and the template has discipline info; it is
// trimmed, so " Weit " becomes "Weit".
TAbstractParameterMapping::Setup named(TAbstractParameterMapping::Setup setup,
                                       const TDisciplineTemplate& discipline) {
    if (setup.objectName.isEmpty() && discipline.DisciplinInfo)
        setup.objectName = discipline.DisciplinInfo->Name.trimmed();
    return setup;
}

// A function-local static empty set, so the returned reference stays valid when the template has
// no global parameters.
const TExportParameters& exportedOf(const TDisciplineTemplate& discipline) {
    static const TExportParameters none;
    return discipline.GlobalParameters ? *discipline.GlobalParameters : none;
}

}  // namespace

TDisciplineTemplateImport::TDisciplineTemplateImport(TTemplateServices services, Setup setup,
                                                     const TDisciplineTemplate& discipline,
                                                     QString templateName)
    : TAbstractParameterMapping(services, named(std::move(setup), discipline),
                                exportedOf(discipline), std::move(templateName)),
      discipline_(discipline) {}

// rf_Unknown, and any value not listed, falls through to an empty string, which create takes as
// "store no format".
QString TDisciplineTemplateImport::formatName(ws::TResultFormat format) {
    switch (format) {
        case ws::TResultFormat::rf_Default:
            return QStringLiteral("Default");
        case ws::TResultFormat::rf_Points:
            return QStringLiteral("Points");
        case ws::TResultFormat::rf_Height:
            return QStringLiteral("Heights");
        case ws::TResultFormat::rf_TargetPoints:
            return QStringLiteral("TargetPoints");
        case ws::TResultFormat::rf_TargetPointCollection:
            return QStringLiteral("TargetPointCollection");
        case ws::TResultFormat::rf_Unknown:
            break;
    }
    return {};
}

TCreatedFromTemplate TDisciplineTemplateImport::create(int ageClassId) {
    if (!discipline_.DisciplinInfo)
        broken(QStringLiteral("Die Disziplinangaben fehlen."));
    // Works on a copy, so the template keeps no age class id and can be imported again for another
    // age class.
    ws::DisciplinInfoType info = *discipline_.DisciplinInfo;
    info.AgeClassID = ageClassId;
    const ws::createDisciplinResponse answer = services_.cms.createDisciplin(info, setup_.eventId);
    if (!answer.Disciplin)
        broken(QStringLiteral("Der Server hat keine Disziplin angelegt."));
    const int id = answer.Disciplin->DisciplinID;
    // A nonzero id here is what makes isDiscipline() true on the result.
    created_.disciplineId = id;

    // The result settings come before the aggregators: the server checks inputs by them.
    services_.cms.setUiInfo(QStringLiteral("Disciplin_ResultType"),
                            QString::fromLatin1(ws::enumName(discipline_.ResultType)), id, false);
    // An empty text stores no format key at all.
    const QString format = formatName(discipline_.ResultFormat);
    if (!format.isEmpty())
        services_.cms.setUiInfo(QStringLiteral("Disciplin_ResultFormat"), format, id, false);
    // The height list is stored only when the template has one.
    if (!discipline_.HeightList.isEmpty()) {
        services_.cms.setUiInfo(QStringLiteral("Disciplin_HeightList"), discipline_.HeightList, id,
                                false);
    }

    // Parameters are resolved before any aggregator is built, since aggregators refer to the
    // global parameter names chosen here.
    loadGlobalParameters();
    createUnmappedParameters();
    // Without output connections the discipline is returned with no aggregators and an empty
    // idMap.
    if (discipline_.OutputConnections) {
        const TExportAggregatorTreeNodeType& root = *discipline_.OutputConnections;
        // Maps the template's root node to the new discipline, so template references to the root
        // resolve to the server's discipline id.
        created_.idMap.insert(root.ID, id);
        AddResAggs(root.OutputConnections, id);
        // connectRemaining and storeLinks run only after every aggregator under the root has been
        // made.
        connectRemaining();
        storeLinks(root, id);
    }
    return created_;
}

}  // namespace plj::client::templates
