// The start and end step of each module, defined in the module's own directory.
#pragma once

namespace vyr::steps {

void UnivconstStart();
void UnivconstEnd();
void VyrbaseStart();
void VyrbaseEnd();
void VyrcolorsStart();
void VyrcolorsEnd();
void StringlStart();
void StringlEnd();
void StreamsStart();
void StreamsEnd();
void HtmlsupportStart();
void HtmlsupportEnd();
void FilesysStart();
void FilesysEnd();
void DstructStart();
void DstructEnd();
void CpuidStart();
void CpuidEnd();

}  // namespace vyr::steps
