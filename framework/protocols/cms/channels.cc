// CMS's checker has no submission to write to and no next pass.

#include "framework/protocol.h"

namespace realcheck {

WriteChannel OpenWriteChannel(WriteTarget target) { ReportNoWriteChannel(target); }

}  // namespace realcheck
