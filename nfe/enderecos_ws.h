#pragma once
// The authorities' web-service addresses of one environment and one service block,
// read from vtl_ws310.prn in the program folder.
#include <QString>

struct EnderecosWebService {
    QString NfeRecepcao;
    QString NfeRetRecepcao;
    QString NfeInutilizacao;
    QString NfeConsultaProtocolo;
    QString NfeStatusServico;
    QString NfeConsultaCadastro;
    QString NfeRecepcaoEvento;
    QString NFeAutorizacao;
    QString NFeRetAutorizacao;
    QString NfeRecepcaoDPEC;
    QString NfeConsultaDPEC;
    QString NfeConsultaDest;
    QString NfeDownloadNF;
    QString NFeManifestacao;
    QString URLConsultaNFe;
};

// psBloco: the unit's UF, or "SCAN", "SVC-AN", "SVC-RS"; psAmbiente: "Homologação"
// or "Produção". Only the environment's own section is read: the next section's
// header ends it, and so does the end of the file, inside a block or not. A missing
// file is created empty and gives empty addresses.
EnderecosWebService gfObterEnderecosWebService(const QString& psBloco, const QString& psAmbiente);
